// "Teach pellomar my voice": the owner reads the shown passage while the native side records
// it and enrols the voice from it. state.teach is null, or {phase, seconds, needed, text}:
// phase "starting" until the first "recording", "reading", "enrolling" once all is recorded,
// "done", or "failed" with the error's text.
import { post } from './bridge.js';
import { announce } from './announce.js';
import { drawTeach } from './panels/teach.js';
import { teachWaits } from './page_rules.js';

// The errors that end a teaching: those a new try can get past.
const TEACH_ERRORS = ['enrollment', 'microphone', 'models'];

export function startTeach(page) {
  const { state } = page;
  if (!state.native || teachWaits(state) || (state.teach && ['starting', 'reading', 'enrolling'].includes(state.teach.phase))) return;
  state.teach = { phase: 'starting', seconds: 0, needed: 0, text: '' };
  post('teach', { on: true });
  drawTeach(page);
}

export function closeTeach(page) {
  const { state } = page;
  if (state.teach && state.teach.phase !== 'done' && state.teach.phase !== 'failed') post('teach', { on: false });
  state.teach = null;
  drawTeach(page);
}

export function teachRecording(page, m) {
  const { state } = page;
  const needed = Number(m.needed) || 0, seconds = Math.min(Number(m.seconds) || 0, needed);
  // One under way from before a reload is shown too.
  if (state.teach?.phase === 'done' || state.teach?.phase === 'failed') return;
  state.teach = { phase: needed && seconds >= needed ? 'enrolling' : 'reading', seconds, needed, text: '' };
  drawTeach(page);
}

// A "ready" that says the voice is known ends a teaching under way.
export function teachReady(page, m) {
  const { state } = page;
  if (!state.teach || state.teach.phase === 'failed' || m.enrolled !== true) return;
  if (state.teach.phase === 'done') return;
  state.teach = { ...state.teach, phase: 'done' };
  drawTeach(page);
  announce('Your voice is learned from your reading.');
}

// Whether the error ended a teaching under way.
export function teachFailed(page, kind, text) {
  const { state } = page;
  if (!state.teach || !['starting', 'reading', 'enrolling'].includes(state.teach.phase)) return false;
  if (!TEACH_ERRORS.includes(kind)) return false;
  state.teach = { ...state.teach, phase: 'failed', kind, text };
  drawTeach(page);
  return true;
}
