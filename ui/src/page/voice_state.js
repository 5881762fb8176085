// The voice's state, one reading of it for the title bar and the voice card, and how long ago
// it was learned.

export function voicePhase(state) {
  if (state.enrolled) return 'learned';
  if (state.loaded || state.progress) return 'learning';
  return 'loading';
}

// "just now", "5 minutes ago", "2 hours ago": coarse, as it is redrawn only now and then.
export function agoText(at, now) {
  const minutes = Math.floor(Math.max(0, now - at) / 60_000);
  if (minutes < 1) return 'just now';
  if (minutes < 60) return minutes === 1 ? 'a minute ago' : `${minutes} minutes ago`;
  const hours = Math.floor(minutes / 60);
  return hours === 1 ? 'an hour ago' : `${hours} hours ago`;
}

// How long "Learned ... ago" is worth saying; after that the voice is simply learned.
export const FRESH_MS = 60 * 60_000;
// Strict mode's lead, once the leader has its seconds: what it has and the least that clearly
// leads the next voice, the first never past the second; null before that or without a figure.
export function leadFigure(progress) {
  const lead = progress?.lead;
  if (!lead || !Number.isFinite(lead.needed) || lead.needed <= 0) return null;
  return {
    seconds: Math.min(Math.max(0, Number(lead.leader) || 0), lead.needed),
    needed: lead.needed,
    // No other voice heard at all: a lone voice waits for more of its own speech.
    alone: !(Number(lead.rival) > 0),
  };
}

// Why held segments were let go undecided, in words, most first; empty for none.
export function droppedText(dropped) {
  const n = (dropped?.unsettled ?? 0) + (dropped?.budget ?? 0);
  if (!n) return '';
  const why = [];
  if (dropped.unsettled) why.push(`${dropped.unsettled} because your voice had not settled`);
  if (dropped.budget) why.push(`${dropped.budget} because too much was waiting`);
  return `${n} held ${n === 1 ? 'segment' : 'segments'} let go undecided: ${why.join(', ')}`;
}

// Often enough for minutes, seldom enough to cost nothing.
export const AGE_REDRAW_MS = 30_000;
