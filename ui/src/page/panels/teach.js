// The teaching in the voice card: the passage and how much of it is recorded, then the
// result, or what went wrong with a way to try again.
import { $ } from '../dom.js';
import { teachWaits } from '../page_rules.js';

const FAILED = {
  enrollment: 'Too little of your voice was heard. Read a little louder or closer to the microphone, and check that the right microphone is chosen in the sound settings.',
  microphone: 'The microphone could not be opened. Check that one is plugged in and not muted.',
  models: 'The speech models are not loaded, so pellomar cannot learn from your reading yet.',
};

function statusText(teach) {
  switch (teach.phase) {
    case 'starting': return 'Opening the microphone…';
    case 'reading': return `Recording: ${teach.seconds.toFixed(0)} of ${teach.needed.toFixed(0)} seconds.`;
    case 'enrolling': return 'Learning your voice from the reading…';
    case 'done': return 'Learned from your reading. From here on only your voice is kept.';
    default: return FAILED[teach.kind] ?? teach.text;
  }
}

export function drawTeach({ state }) {
  const teach = state.teach, panel = $('teach-panel');
  // Shown while it waits, with why, so the owner knows it is there and what it needs.
  const wait = teachWaits(state);
  for (const id of ['teach', 'teach-retry']) {
    $(id).disabled = Boolean(wait);
    $(id).title = wait ?? '';
  }
  $('teach').hidden = !state.native || Boolean(teach);
  panel.hidden = !teach;
  if (!teach) return;
  panel.dataset.phase = teach.phase;
  const pct = teach.needed ? Math.round(Math.min(1, teach.seconds / teach.needed) * 100) : 0;
  $('teach-progress').hidden = teach.phase === 'failed' || teach.phase === 'done';
  $('teach-progress').setAttribute('aria-valuenow', String(pct));
  $('teach-progress-fill').style.transform = `scaleX(${pct / 100})`;
  $('teach-passage').hidden = teach.phase === 'done';
  $('teach-status').textContent = statusText(teach);
  const over = teach.phase === 'done' || teach.phase === 'failed';
  $('teach-cancel').textContent = over ? 'Close' : 'Cancel';
  $('teach-retry').hidden = teach.phase !== 'failed';
}
