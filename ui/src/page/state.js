// What the page knows: what the native side has said, what the owner chose, and what it keeps.
// The page's own storage lasts across restarts. What the engine said of the models and the
// voice is kept in the window's session, as long as the window: a reload of the page gets no
// new "ready", a restart of the app does.
import { createStorage } from './storage.js';
import { readSettings } from './settings.js';

export const KEEP_HEARD = 50;
export const KEEP_PACKETS = 200;
export const KEEP_FIRED = 20;

const isArray = (v) => Array.isArray(v);

// Seconds of speech the voice is learned from, as the native side gave them; null for none.
export const learningFigure = (v) => (Number.isFinite(v) && v > 0 ? v : null);

// Strict mode's lead as "enroll_progress" gives it; null without a target.
export function leadOf(m) {
  if (!m || typeof m !== 'object') return null;
  const needed = Number(m.lead_needed ?? m.needed);
  if (!Number.isFinite(needed) || needed <= 0) return null;
  return { leader: Number(m.leader) || 0, rival: Number(m.rival) || 0, needed };
}

function readState(storage, session) {
  const voice = session.get('voice', {}, (v) => v && typeof v === 'object');
  return {
    native: false,
    listening: false,
    pending: false, // listen asked for, no answer yet
    loaded: voice.loaded === true, // models loaded ("ready" seen)
    enrolled: false,
    strict: { on: false, locked: false, pending: false }, // as the native side reports it
    // The virtual microphone's low-latency gate: the kept choice, and whether this run has it.
    lowLatency: { on: false, running: false, locked: false },
    progress: voice.progress && Number.isFinite(voice.progress.seconds) ? { seconds: voice.progress.seconds, lead: leadOf(voice.progress.lead) } : null,
    needed: learningFigure(voice.needed), // seconds the voice is learned from, once told
    justLearned: false,
    teach: null, // the owner reading for pellomar to learn the voice from (teach.js)
    windows: null,
    level: 0,
    speech: false,
    error: null, // {text, kind, at}
    agents: [],
    paths: { mcp: '', inbox: '', micDriver: '', fetchModels: '', micInstalled: false, micPending: false, micRestart: '' },
    host: storage.get('host', 'json', (v) => typeof v === 'string'),
    // What was heard is shown for as long as the page runs, never stored: a text not yet packed
    // is kept only by the thoughts (see thoughts.js), until its packet is.
    heard: [],
    rejected: storage.get('rejected', 0, Number.isInteger),
    // Held segments strict mode let go undecided, by reason, while the page runs.
    dropped: { unsettled: 0, budget: 0 },
    packets: storage.get('packets', [], isArray).filter((p) => p && typeof p.id === 'string' && typeof p.summary === 'string'),
    reminders: storage.get('reminders', [], isArray).filter((r) => r && typeof r.id === 'string' && typeof r.at === 'string'),
    // Why each packet not yet stored was refused, as the native side last said; not kept.
    unstoredWhy: {},
    settings: readSettings(storage),
    // Whether pellomar starts at login: the autostart entry's, as "native" last said.
    autostart: false,
    learnedAt: Number.isFinite(voice.learnedAt) ? voice.learnedAt : null, // when "enrolled" came
    search: { query: '', found: null }, // found: {query, packets} from the whole inbox
    demo: null, // {dataHome} when pellomar runs as the demo
    version: '', // the native side's, when it says
  };
}

// The page's state with the means to keep it: what every handler and panel is given.
export function createPage({ storage = createStorage(), session = createStorage(globalThis.sessionStorage), now = () => Date.now() } = {}) {
  const state = readState(storage, session);
  // Heard texts an earlier version of the page kept, names and numbers in them.
  storage.remove('heard');
  return {
    state,
    storage,
    now,
    save: (key) => storage.set(key, state[key]),
    saveSettings: () => storage.set('settings', state.settings),
    saveVoice: () => session.set('voice', { loaded: state.loaded, progress: state.progress, needed: state.needed, learnedAt: state.learnedAt }),
  };
}
