// The page's own storage, which the window keeps across restarts. A value that cannot be read
// back (missing, not JSON, of the wrong shape) is its default; a write that fails is dropped.
const PREFIX = 'pellomar.';

export function createStorage(backend = globalThis.localStorage) {
  return {
    get(key, fallback, accept = () => true) {
      try {
        const text = backend?.getItem(PREFIX + key);
        if (text == null) return fallback;
        const value = JSON.parse(text);
        return accept(value) ? value : fallback;
      } catch {
        return fallback;
      }
    },
    set(key, value) {
      try {
        backend?.setItem(PREFIX + key, JSON.stringify(value));
      } catch {
        // Full or unavailable storage: the page keeps working with what it holds in memory.
      }
    },
    remove(key) {
      try {
        backend?.removeItem(PREFIX + key);
      } catch {
        // Unavailable storage holds nothing to remove.
      }
    },
  };
}
