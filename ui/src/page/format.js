// Small texts the page shows: times, durations, levels.

export const clamp = (x, lo, hi) => Math.min(hi, Math.max(lo, x));

// Level meter position for an RMS value: -60 dBFS at the left end, 0 dBFS at the right.
export function levelPercent(rms) {
  if (!Number.isFinite(rms) || rms <= 0) return 0;
  return Math.round(clamp((20 * Math.log10(rms) + 60) / 60, 0, 1) * 100);
}

// One formatter per format, made at its first use: each toLocale...String call would make
// its own, and lists of hundreds of dates are drawn again and again.
const formatters = new Map();
export function dateFormat(options) {
  const key = JSON.stringify(options);
  let format = formatters.get(key);
  if (!format) {
    format = new Intl.DateTimeFormat([], options);
    formatters.set(key, format);
  }
  return format;
}

const CLOCK = { hour: '2-digit', minute: '2-digit' };
const DAY_AND_TIME = { weekday: 'short', day: 'numeric', month: 'short', hour: '2-digit', minute: '2-digit' };
const DAY = { weekday: 'short', day: 'numeric', month: 'short' };

export function clock(ms) {
  return dateFormat(CLOCK).format(new Date(ms));
}

export function dayAndTime(ms, now = Date.now()) {
  const d = new Date(ms), today = new Date(now);
  const sameDay = d.toDateString() === today.toDateString();
  if (sameDay) return clock(ms);
  return dateFormat(DAY_AND_TIME).format(d);
}

// A promise's `when`: a full date-time, or a calendar date said without an hour.
export function whenText(when) {
  if (!when) return '';
  if (/^\d{4}-\d{2}-\d{2}$/.test(when)) {
    const [y, m, d] = when.split('-').map(Number);
    return dateFormat(DAY).format(new Date(y, m - 1, d));
  }
  const t = Date.parse(when);
  return Number.isFinite(t) ? dayAndTime(t) : when;
}

export const seconds = (s) => `${(Number(s) || 0).toFixed(1)} s`;

export const IMPORTANCE = { 3: 'urgent', 2: 'worth knowing', 1: 'context' };
