// Dates and times said in a phrase, resolved against the moment it was said.
import * as en from 'chrono-node/en';
import * as de from 'chrono-node/de';
import * as fr from 'chrono-node/fr';
import * as es from 'chrono-node/es';
import * as it from 'chrono-node/it';
import * as pt from 'chrono-node/pt';
import * as nl from 'chrono-node/nl';

// Only the date readers of the languages read here, so the rest stay out of the page.
const CHRONO = { de, fr, es, it, pt, nl };

const pad = (n) => String(n).padStart(2, '0');
export const localDate = (d) => `${d.getFullYear()}-${pad(d.getMonth() + 1)}-${pad(d.getDate())}`;

// Words chrono reads as dates that are only ordinary words here ("I may", "a second").
const FALSE_TIMES = /^(?:sun|sat|second|now|a second|the second|right now|night|the night|hour|the hour|an hour|month|the month|a month|week|the week|ora|sera|tarde|ma|mar|so|do|di|mi|fr|sa)$/i;
// What may stand between a day and the clock time said with it: "tomorrow at", "morgen um".
const JOIN = /^[\s,]*(?:(?:at|on|by|around|um|gegen|am|à|vers|le|a|el|alle|às|pelas|om|rond|o|w|we|de|op)\s+)?[\s,]*$/i;

const overlaps = (a, b) => a.index < b.index + b.text.length && a.index + a.text.length > b.index;

function parseDates(text, ref, lexicons) {
  const results = en.parse(text, ref, { forwardDate: true });
  for (const lex of lexicons) {
    // The phrase's own language reads what English does not.
    if (!lex.chrono) continue;
    for (const r of CHRONO[lex.chrono].parse(text, ref, { forwardDate: true })) {
      // The longer reading wins: "jeudi à 18h" over English's "18h".
      const clash = results.filter((o) => overlaps(r, o));
      if (clash.every((o) => o.text.length < r.text.length)) {
        for (const o of clash) results.splice(results.indexOf(o), 1);
        results.push(r);
      }
    }
  }
  const found = results
    // "a d" and "so" are no dates; "5h" is.
    .filter((r) => (!FALSE_TIMES.test(r.text.trim()) && r.text.trim().length > 3) || /\d/.test(r.text))
    // "at 14 Elm Road" is a house number.
    .filter((r) => !(/\d$/.test(r.text) && /^\s+\p{Lu}\p{Ll}/u.test(text.slice(r.index + r.text.length))))
    .map((r) => ({
      index: r.index, text: r.text, date: r.start.date(),
      hourKnown: r.start.isCertain('hour'),
      meridiemKnown: r.start.isCertain('meridiem'),
      dayKnown: r.start.isCertain('day') || r.start.isCertain('weekday'),
    }));
  for (const lex of lexicons) {
    for (const d of lex.days?.(text, ref) ?? []) if (!found.some((o) => overlaps(d, o))) found.push({ ...d, dayKnown: true });
  }
  return found.sort((a, b) => a.index - b.index);
}

// Clock times said in words join the day said next to them ("half past five tomorrow"); one
// said alone is the next such time to come.
function withClocks(text, ref, dates, clocks) {
  for (const c of clocks) {
    const near = dates.filter((d) => {
      const end = d.index + d.text.length;
      if (d.index < c.end && end > c.index) return true;
      const gap = end <= c.index ? text.slice(end, c.index) : text.slice(c.end, d.index);
      return gap.length <= 8 && JOIN.test(gap);
    });
    // A time chrono read whole ("tomorrow at 7") is left as it is.
    if (near.some((d) => d.hourKnown && d.index <= c.index && d.index + d.text.length >= c.end)) continue;
    // What chrono read inside the clock's words ("sept" of "sept heures" as September) is no day.
    const inside = (d) => d.index >= c.index && d.index + d.text.length <= c.end;
    const day = near.find((d) => !d.hourKnown && !inside(d)) ?? near.find((d) => !inside(d));
    const index = Math.min(c.index, ...near.map((d) => d.index));
    const end = Math.max(c.end, ...near.map((d) => d.index + d.text.length));
    const date = day ? new Date(day.date) : new Date(ref);
    date.setHours(c.hour, c.minute, 0, 0);
    for (const d of near) dates.splice(dates.indexOf(d), 1);
    dates.push({
      index, text: text.slice(index, end), date, hourKnown: true,
      meridiemKnown: c.meridiem !== null, dayKnown: Boolean(day?.dayKnown), pm: c.meridiem === 'pm', clock: true,
    });
  }
  return dates.sort((a, b) => a.index - b.index);
}

// Each expression as {index, text, date, hourKnown, when, key}: `when` is an ISO 8601 UTC
// date-time with fractional seconds when the hour was said, else the local calendar date.
// `lexicons` are the languages to read it in (see lexicons/), for their words and evenings.
export function findTimes(text, ref, lexicons = []) {
  const clocks = [];
  for (const lex of lexicons) {
    for (const c of lex.clock(text)) if (!clocks.some((o) => c.index < o.end && c.end > o.index)) clocks.push(c);
  }
  const dates = withClocks(text, ref, parseDates(text, ref, lexicons), clocks);
  // Dinner, a table, a pick-up: "at 8" is in the evening. Breakfast keeps it in the morning.
  const evening = lexicons.some((l) => l.evening.test(text)) && !lexicons.some((l) => l.morning.test(text));
  return dates.map((t) => {
    let { date } = t;
    const hour = date.getHours();
    const afternoon = t.pm ? hour < 12 : !t.meridiemKnown && hour >= 1 && (hour <= 7 || (evening && hour <= 11));
    if (t.hourKnown && afternoon) date = new Date(date.getTime() + 12 * 3600 * 1000);
    if (t.hourKnown && (afternoon || t.clock) && !t.dayKnown) {
      // The next such time to come: today when it is still ahead.
      const sameDay = new Date(date.getTime() - 24 * 3600 * 1000);
      if (sameDay > ref) date = sameDay;
      else if (date <= ref) date = new Date(date.getTime() + 24 * 3600 * 1000);
    }
    const when = t.hourKnown ? date.toISOString() : localDate(date);
    return { index: t.index, text: t.text, date, hourKnown: t.hourKnown, when, key: when };
  });
}

// The moment a reminder should come: the time said, or 9:00 local on the day said. Written
// without fractional seconds, the form the reminder command reads.
export function reminderTime(t) {
  const d = new Date(t.date);
  if (!t.hourKnown) d.setHours(9, 0, 0, 0);
  return { date: d, at: d.toISOString().replace(/\.\d{3}Z$/, 'Z') };
}
