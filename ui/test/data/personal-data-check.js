// How one phrase came out of the tagger: which data are still there outside a tag (with their
// kind), which words worth keeping were lost, and whether a tag sits inside a word.
import { findSpans, assignTags, tagRange, TAG_PATTERN } from '../../src/packer/tagger.js';

const escape = (s) => s.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
const present = (text, word) => new RegExp(`(?<![\\p{L}\\p{N}])${escape(word)}(?![\\p{L}\\p{N}])`, 'iu').test(text);

export function check({ said, data, keep }) {
  const tagged = tagRange(said, assignTags(findSpans(said)));
  const outside = tagged.replace(TAG_PATTERN, ' ');
  const leaked = [];
  for (const [kind, words] of Object.entries(data)) for (const word of words) if (present(outside, word)) leaked.push({ kind, word });
  return {
    tagged,
    leaked,
    lost: keep.filter((k) => !present(outside, k)),
    inside: /[\p{L}\p{N}]\[(?:[a-z]+ \d+)\]|\[(?:[a-z]+ \d+)\](?!['’]s\b)[\p{L}\p{N}]/u.test(tagged),
  };
}

// The figures over a table: data and leaks per kind and per language, kept words lost.
export function figures(cases) {
  const kinds = {}, langs = {};
  let keep = 0, lost = 0, inside = 0;
  const leaking = [];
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
  }
  return { kinds, langs, keep, lost, inside, leaking };
}
