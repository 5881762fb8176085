// How one phrase came out of the tagger: which data are still there outside a tag (with their
// kind), which words worth keeping were lost, and whether a tag sits inside a word.
import { findSpans, assignTags, tagRange, TAG_PATTERN } from '../../src/packer/tagger.js';
import { clean } from '../../src/packer/clean.js';

const escape = (s) => s.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
const present = (text, word) => new RegExp(`(?<![\\p{L}\\p{N}])${escape(word)}(?![\\p{L}\\p{N}])`, 'iu').test(text);

// Each phrase is tagged as heard and as the packer stores it, its sentences given their capitals
// and full stops ("Ich hole hannelore ab."); a datum left in either leaks, and a kept word lost
// in either (that the cleaning kept at all) is lost.
// A phrase the cleaner throws on counts as leaking every datum and losing every kept word: the
// page would keep nothing of it. The error is given back so that it gets seen.
export function check({ said, data, keep }) {
  const tag = (s) => tagRange(s, assignTags(findSpans(s)));
  let tagged, stored, storedTagged;
  try {
    tagged = tag(said);
    stored = clean(said) || said;
    if (stored !== said) storedTagged = tag(stored);
  } catch (e) {
    return { tagged: `(threw: ${e.message})`, leaked: Object.entries(data).flatMap(([kind, words]) => words.map((word) => ({ kind, word }))), lost: [...keep], inside: false, threw: e.message };
  }
  const forms = [[said, tagged], ...(stored === said ? [] : [[stored, storedTagged]])].map(([text, t]) => ({ text, tagged: t, outside: t.replace(TAG_PATTERN, ' ') }));
  const leaked = [];
  for (const [kind, words] of Object.entries(data)) for (const word of words) if (forms.some((f) => present(f.outside, word))) leaked.push({ kind, word });
  const inside = (t) => /[\p{L}\p{N}]\[(?:[a-z]+ \d+)\]|\[(?:[a-z]+ \d+)\](?!['’]s\b)[\p{L}\p{N}]/u.test(t);
  const shown = forms.find((f) => leaked.some((d) => present(f.outside, d.word)) || keep.some((k) => present(f.text, k) && !present(f.outside, k))) ?? forms[0];
  return {
    tagged: shown.tagged,
    leaked,
    lost: keep.filter((k) => forms.some((f) => present(f.text, k) && !present(f.outside, k))),
    inside: forms.some((f) => inside(f.tagged)),
  };
}

// The figures over a table: data and leaks per kind and per language, kept words lost.
export function figures(cases) {
  const kinds = {}, langs = {};
  let keep = 0, lost = 0, inside = 0;
  const leaking = [], threw = [];
  for (const c of cases) {
    const r = check(c);
    const l = (langs[c.lang] ??= { phrases: 0, leaking: 0, data: 0, leaked: 0 });
    l.phrases++;
    for (const [kind, words] of Object.entries(c.data)) {
      (kinds[kind] ??= { data: 0, leaked: 0 }).data += words.length;
      l.data += words.length;
    }
    for (const { kind } of r.leaked) { kinds[kind].leaked++; l.leaked++; }
    if (r.leaked.length) { l.leaking++; leaking.push({ c, r }); }
    keep += c.keep.length; lost += r.lost.length; if (r.inside) inside++;
    if (r.threw) threw.push({ c, r });
  }
  return { kinds, langs, keep, lost, inside, leaking, threw };
}
