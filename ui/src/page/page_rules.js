// Small rules of what the page shows, kept apart so they can be tested without a page.

// The native side's "demo": {dataHome} when pellomar runs as the demo, else null.
export function demoOf(demo) {
  return demo && typeof demo === 'object' && typeof demo.dataHome === 'string' ? { dataHome: demo.dataHome } : null;
}

// The error to show when another comes. Missing models are the cause of what follows (a
// microphone that "could not be opened" when listening is asked for anyway): their error stays
// until they load.
export function keptError(current, incoming) {
  return current?.kind === 'models' && incoming.kind !== 'models' ? current : incoming;
}

// Why "Teach pellomar my voice" must wait, or null when it can start: it records for the
// models, so it waits while they load and while they are missing.
export function teachWaits(state) {
  if (state.error?.kind === 'models') return 'Learning from a reading needs the speech models, which are missing.';
  if (!state.loaded) return 'Waits for the speech models to load.';
  return null;
}
