// The owner's settings as the page keeps them; unknown or wrongly typed fields take their
// defaults.
export const DEFAULT_SETTINGS = {
  service: { on: false, endpoint: '', model: '', key: '', zdr: false },
  remindMe: true,
};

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
  };
}
