// The voice card: loading, learning (with the figure the native side gave, once it has), or
// learned.
import { $ } from '../dom.js';
import { voicePhase, agoText, leadFigure, FRESH_MS } from '../voice_state.js';

function learningText(seconds, needed) {
  if (!needed) {
    return seconds > 0
      ? 'Learning your voice. Just talk as usual.'
      : 'pellomar learns your voice from what you say. No set-up needed: just talk.';
  }
  return seconds > 0
    ? `Learning your voice: ${Math.min(seconds, needed).toFixed(0)} of ${needed.toFixed(0)} seconds. Just talk as usual.`
    : `pellomar learns your voice from the first ${needed.toFixed(0)} seconds you speak. No set-up needed: just talk.`;
}

export function drawVoice({ state, now }) {
  const text = $('voice-text'), badge = $('voice-badge'), bar = $('voice-progress'), forget = $('forget');
  const phase = voicePhase(state);
  const fresh = phase === 'learned' && state.justLearned && state.learnedAt !== null && now() - state.learnedAt < FRESH_MS;
  $('voice-card').dataset.learned = String(fresh);
  if (phase === 'learned') {
    text.textContent = fresh
      ? `Learned ${agoText(state.learnedAt, now())}. From here on only your voice is kept.`
      : 'Learned, and still adapting to your voice as you speak.';
    badge.textContent = 'Learned';
    badge.dataset.tone = 'ok';
    bar.hidden = true;
    forget.hidden = false;
  } else if (phase === 'learning') {
    const lead = leadFigure(state.progress);
    const s = lead ? lead.seconds : state.progress?.seconds ?? 0, needed = lead ? lead.needed : state.needed;
    const figure = lead ? `${lead.seconds.toFixed(0)} of ${lead.needed.toFixed(0)} s` : '';
    text.textContent = !lead
      ? learningText(s, needed)
      : lead.alone
        ? `Learning your voice: no other voice heard yet, so it needs more of yours: ${figure}. Just talk as usual.`
        : `Learning your voice: it must lead the next voice: ${figure}. Just talk as usual.`;
    badge.textContent = 'Learning';
    badge.dataset.tone = 'busy';
    // No figure, no measure of the way there.
    bar.hidden = !needed;
    const pct = needed ? Math.round(Math.min(1, s / needed) * 100) : 0;
    bar.setAttribute('aria-valuenow', String(pct));
    $('voice-progress-fill').style.transform = `scaleX(${pct / 100})`;
    forget.hidden = s <= 0;
  } else {
    text.textContent = state.error ? 'The speech models are not loaded.' : 'Loading the speech models…';
    badge.textContent = '';
    bar.hidden = true;
    forget.hidden = true;
  }
}
