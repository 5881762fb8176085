// Clock times said in words or half in words ("half past five", "um halb sechs", "a las
// cinco y media"), which the date parser reads without their hour or not at all.
const esc = (s) => s.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
const alt = (o) => Object.keys(o).sort((a, b) => b.length - a.length).map(esc).join('|');

// `hours` and `minutes` map words to figures; each form is [source, (h, m) => [hour, minute]]
// with {H} and {M} where the hour and minutes go; `pm` and `am` are words that may follow.
export function clockFinder({ hours, minutes = {}, forms, pm, am }) {
  const H = `(?<h>${alt(hours)}|\\d{1,2})`;
  const M = `(?<m>${Object.keys(minutes).length ? `${alt(minutes)}|` : ''}\\d{2})`;
  const tail = `(?:\\s*,?\\s*(?:(?<pm>${pm})|(?<am>${am})))?`;
  // \p{L} alone, never inside brackets: WebKit compiles a bracketed one far more slowly.
  const res = forms.map(([src, fn]) => [
    new RegExp(`(?<!\\p{L}|[\\d'’])(?:${src.replaceAll('{H}', H).replaceAll('{M}', M)})${tail}(?!\\p{L}|\\d)`, 'giu'),
    fn,
  ]);
  const value = (table, w) => table[w.toLowerCase()] ?? Number(w);
  return (text) => {
    const found = [];
    for (const [re, fn] of res) {
      for (const m of text.matchAll(re)) {
        const g = m.groups;
        const [hour, minute] = fn(g.h ? value(hours, g.h) : 0, g.m ? value(minutes, g.m) : 0);
        if (!(hour >= 0 && hour <= 24 && minute >= 0 && minute < 60)) continue;
        // "at 14 Elm Road" is a house number.
        if (/\d$/.test(m[0]) && /^\s+\p{Lu}\p{Ll}/u.test(text.slice(m.index + m[0].length))) continue;
        const meridiem = g.pm ? 'pm' : g.am ? 'am' : hour > 12 || hour === 0 ? 'fixed' : null;
        found.push({ index: m.index, end: m.index + m[0].length, hour: hour % 24, minute, meridiem });
      }
    }
    // The longest reading wherever two overlap.
    found.sort((a, b) => a.index - b.index || b.end - a.end);
    const kept = [];
    for (const c of found) if (!kept.some((o) => c.index < o.end && c.end > o.index)) kept.push(c);
    return kept;
  };
}

// The hour before: before one comes twelve, as clocks are read.
export const before = (h) => (h === 1 ? 12 : (h + 23) % 24);
