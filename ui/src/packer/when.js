// Dates and times said in a phrase, resolved against the moment it was said.
import * as chrono from 'chrono-node';

const pad = (n) => String(n).padStart(2, '0');
export const localDate = (d) => `${d.getFullYear()}-${pad(d.getMonth() + 1)}-${pad(d.getDate())}`;

// Words chrono reads as dates that are only ordinary words here ("I may", "a second").
const FALSE_TIMES = /^(?:sun|sat|second|now|a second|the second|right now)$/i;

// Each expression as {index, text, date, hourKnown, when, key}: `when` is an ISO 8601 UTC
// date-time with fractional seconds when the hour was said, else the local calendar date.
export function findTimes(text, ref) {
  const results = chrono.parse(text, ref, { forwardDate: true });
  return results
    .filter((r) => !FALSE_TIMES.test(r.text.trim()) || /\b\d/.test(r.text))
    .map((r) => {
      let date = r.start.date();
      const hourKnown = r.start.isCertain('hour');
      // "at 4" with no am or pm: in a day's plans that is the afternoon.
      const hour = date.getHours();
      if (hourKnown && !r.start.isCertain('meridiem') && hour >= 1 && hour <= 7) {
        date = new Date(date.getTime() + 12 * 3600 * 1000);
        const sameDay = new Date(date.getTime() - 24 * 3600 * 1000);
        if (!r.start.isCertain('day') && sameDay > ref) date = sameDay;
      }
      const when = hourKnown ? date.toISOString() : localDate(date);
      return { index: r.index, text: r.text, date, hourKnown, when, key: when };
    });
}

// The moment a reminder should come: the time said, or 9:00 local on the day said. Written
// without fractional seconds, the form the reminder command reads.
export function reminderTime(t) {
  const d = new Date(t.date);
  if (!t.hourKnown) d.setHours(9, 0, 0, 0);
  return { date: d, at: d.toISOString().replace(/\.\d{3}Z$/, 'Z') };
}
