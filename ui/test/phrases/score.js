// Scores the packets made from a table of phrases (see tuning.js), per language: categories
// right, promises found, fillers dropped, "when" right, and what went wrong.
import { makePacket } from '../../src/packer/packet.js';

export const AT = Date.parse('2025-06-18T09:30:00.000Z');

export function judge([lang, said, category, promise, when]) {
  let made;
  // A phrase the packer throws on is scored as one it made nothing of, with the error shown.
  try { made = makePacket(said, { at: AT, id: 'p' }); } catch (e) {
    return category === 'filler' ? { lang, said, filler: true, dropped: false, threw: e.message } : { lang, said, filler: false, kept: false, promise, threw: e.message };
  }
  if (category === 'filler') return { lang, said, filler: true, dropped: made === null, got: made?.packet.category };
  if (!made) return { lang, said, filler: false, kept: false };
  const { packet } = made;
  return {
    lang, said, filler: false, kept: true,
    category: packet.category === category, got: packet.category, want: category,
    promise, promised: packet.promises.length > 0,
    when: (made.times[0]?.when ?? null) === when, gotWhen: made.times[0]?.when ?? null, wantWhen: when,
  };
}

const share = (n, of) => ({ n, of, rate: of ? n / of : 1 });

export function score(table) {
  const byLang = {};
  for (const row of table) (byLang[row[0]] ??= []).push(judge(row));
  const out = {};
  for (const [lang, results] of Object.entries(byLang)) {
    const phrases = results.filter((r) => !r.filler);
    const fillers = results.filter((r) => r.filler);
    const promised = phrases.filter((r) => r.promise);
    out[lang] = {
      categories: share(phrases.filter((r) => r.kept && r.category).length, phrases.length),
      promises: share(promised.filter((r) => r.promised).length, promised.length),
      falsePromises: phrases.filter((r) => r.kept && !r.promise && r.promised).length,
      fillers: share(fillers.filter((r) => r.dropped).length, fillers.length),
      when: share(phrases.filter((r) => r.kept && r.when).length, phrases.length),
      wrong: results.filter((r) => (r.filler ? !r.dropped : !r.kept || !r.category || !r.when || r.promise !== r.promised)),
    };
  }
  return out;
}
