// The native side's messages, one handler per "type": each changes the page's state and draws
// what it changed. Messages of other types are ignored.
import { KEEP_HEARD, learningFigure, leadOf } from './state.js';
import { errorKind } from './hints.js';
import { announce } from './announce.js';
import { cancelFailed, reminderCancelled, reminderFailed, reminderFired } from './reminders.js';
import { packetFailed, packetStored, retryUnstored } from './packets.js';
import { drawAll } from './panels/all.js';
import { drawListen } from './panels/listen.js';
import { drawLevel } from './panels/level.js';
import { drawVoice } from './panels/voice.js';
import { drawHeard } from './panels/heard.js';
import { drawError } from './panels/error.js';
import { drawAgents } from './panels/agents.js';
import { drawSettings } from './panels/settings.js';
import { packetDeleted, inboxFound, quitAsked } from './inbox_actions.js';
import { demoOf, keptError } from './page_rules.js';
import { teachFailed, teachReady, teachRecording } from './teach.js';
import { drawTeach } from './panels/teach.js';

const strings = (list) => list.filter((a) => typeof a === 'string');
const text = (v) => (typeof v === 'string' ? v : '');

function heardItem(m, now) {
  const item = {
    text: String(m.text ?? ''),
    start: Number(m.start) || 0,
    duration: Number(m.duration) || 0,
    gate_ms: Number(m.gate_ms) || 0,
    asr_ms: Number(m.asr_ms) || 0,
    at: now(),
  };
  if (Number.isFinite(m.score)) item.score = m.score;
  return item;
}

// "ready", "strict" and "enroll_progress" say how many seconds of speech the voice is learned
// from in the mode the engine is in; a message without the figure keeps the one before.
function takeNeeded(state, m) {
  state.needed = learningFigure(m.needed) ?? state.needed;
}

const handlers = {
  native(page, m) {
    const { state } = page;
    state.native = true;
    state.listening = m.listening === true;
    state.pending = false;
    if (typeof m.enrolled === 'boolean') state.enrolled = m.enrolled;
    state.strict = { on: m.strict === true, locked: m.strictLocked === true, pending: false };
    state.lowLatency = {
      on: m.lowLatency === true, running: m.lowLatencyRunning === true, locked: m.lowLatencyLocked === true,
    };
    state.autostart = m.autostart === true;
    state.demo = demoOf(m.demo);
    if (typeof m.version === 'string') state.version = m.version;
    if (Array.isArray(m.agents)) state.agents = strings(m.agents);
    const p = m.paths && typeof m.paths === 'object' ? m.paths : {};
    state.paths = {
      mcp: text(p.mcp),
      inbox: text(p.inbox),
      micDriver: text(p.micDriver),
      fetchModels: text(p.fetchModels),
      micInstalled: p.micInstalled === true,
      micPending: p.micPending === true,
      micRestart: text(p.micRestart),
    };
    drawAll(page);
    retryUnstored(page); // those the last run could not store
  },
  level(page, m) {
    page.state.level = Number(m.rms) || 0;
    drawLevel(page);
  },
  speech(page, m) {
    page.state.speech = m.on === true;
    drawLevel(page);
  },
  heard(page, m) {
    const { state } = page;
    const item = heardItem(m, page.now);
    if (!item.text.trim()) return;
    state.heard = [item, ...state.heard].slice(0, KEEP_HEARD);
    page.thoughts.add(item);
    drawHeard(page);
  },
  dropped(page, m) {
    const { state } = page;
    const reason = m.reason === 'budget' ? 'budget' : 'unsettled';
    state.dropped = { ...state.dropped, [reason]: state.dropped[reason] + 1 };
    drawHeard(page);
  },
  rejected(page) {
    // Only counted: what other voices said is neither shown nor kept.
    page.state.rejected += 1;
    page.save('rejected');
    drawHeard(page);
  },
  enroll_progress(page, m) {
    const { state } = page;
    state.loaded = true;
    state.enrolled = false;
    state.progress = { seconds: Number(m.seconds) || 0, lead: 'lead_needed' in m ? leadOf(m) : null };
    takeNeeded(state, m);
    page.saveVoice();
    drawVoice(page);
    drawListen(page);
    drawTeach(page);
  },
  enrolled(page, m) {
    const { state } = page;
    // A re-election, or the same settling said again: the voice is still learned, and that
    // was said once already.
    const again = state.enrolled && state.learnedAt !== null;
    state.loaded = true;
    state.progress = null;
    if (again || (m.again === true && state.learnedAt !== null)) {
      state.enrolled = true;
      state.windows = Number.isFinite(m.windows) ? m.windows : state.windows;
      drawVoice(page);
      drawListen(page);
      drawTeach(page);
      return;
    }
    state.enrolled = true;
    state.justLearned = true;
    state.learnedAt = page.now();
    state.windows = Number.isFinite(m.windows) ? m.windows : null;
    page.saveVoice();
    drawVoice(page);
    drawListen(page);
    drawTeach(page);
    announce('Your voice is learned.');
  },
  ready(page, m) {
    const { state } = page;
    state.loaded = true;
    state.enrolled = m.enrolled === true;
    if (!state.enrolled) state.progress = { seconds: Number(m.learned) || 0 };
    takeNeeded(state, m);
    // The models are in: an error that said they were not is over.
    if (state.error?.kind === 'models') state.error = null;
    page.saveVoice();
    drawAll(page);
    teachReady(page, m);
  },
  listening(page, m) {
    const { state } = page;
    state.listening = m.on === true;
    state.pending = false;
    if (!state.listening) { state.level = 0; state.speech = false; }
    drawListen(page);
    drawLevel(page);
  },
  error(page, m) {
    const { state } = page;
    // Too little speech is said in the teaching, with its way out, and nowhere else.
    if (teachFailed(page, errorKind(m.kind), String(m.text ?? '')) && m.kind === 'enrollment') return;
    state.error = keptError(state.error, { text: String(m.text ?? ''), kind: errorKind(m.kind), at: page.now() });
    state.pending = false;
    if (state.error.kind === 'autostart') {
      // The switch moved before the native side tried: it goes back.
      state.autostart = !state.autostart;
      drawSettings(page);
    }
    drawError(page);
    drawListen(page);
    drawTeach(page);
  },
  lowLatency(page, m) {
    page.state.lowLatency = { on: m.on === true, running: m.running === true, locked: m.locked === true };
    drawSettings(page);
  },
  strict(page, m) {
    const { state } = page;
    state.strict = { on: m.on === true, locked: m.locked === true, pending: false };
    takeNeeded(state, m);
    page.saveVoice();
    drawSettings(page);
    drawVoice(page);
    drawListen(page);
  },
  recording(page, m) {
    teachRecording(page, m);
  },
  agents(page, m) {
    if (Array.isArray(m.names)) page.state.agents = strings(m.names);
    drawAgents(page);
  },
  reminder_fired(page, m) {
    reminderFired(page, m);
  },
  reminder_failed(page, m) {
    reminderFailed(page, m);
  },
  inbox_failed(page, m) {
    packetFailed(page, m);
  },
  inbox_stored(page, m) {
    packetStored(page, m);
  },
  reminder_cancelled(page, m) {
    reminderCancelled(page, m);
  },
  cancel_failed(page, m) {
    cancelFailed(page, m);
  },
  inbox_deleted: packetDeleted,
  inbox_found: inboxFound,
  quit_asked: () => quitAsked(),
};

export function onNativeMessage(page, m) {
  if (Object.hasOwn(handlers, m.type)) handlers[m.type](page, m);
}
