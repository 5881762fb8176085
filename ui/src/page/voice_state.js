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
// Often enough for minutes, seldom enough to cost nothing.
export const AGE_REDRAW_MS = 30_000;
