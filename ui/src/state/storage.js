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
  };
}

// Settings as the owner left them; unknown or wrongly typed fields take their defaults.
export const DEFAULT_SETTINGS = {
  service: { on: false, endpoint: '', model: '', key: '', zdr: false },
  remindMe: true,
  openAtLogin: false,
};

export function serviceReady(service) {
  return Boolean(service?.on && service.endpoint && service.model);
}

export function readSettings(storage) {
  const raw = storage.get('settings', {}, (v) => v && typeof v === 'object' && !Array.isArray(v));
  const service = raw.service && typeof raw.service === 'object' ? raw.service : {};
  const str = (v) => (typeof v === 'string' ? v : '');
  return {
    service: {
      on: service.on === true,
      endpoint: str(service.endpoint),
      model: str(service.model),
      key: str(service.key),
      zdr: service.zdr === true,
    },
    remindMe: raw.remindMe !== false,
    openAtLogin: raw.openAtLogin === true,
  };
}
