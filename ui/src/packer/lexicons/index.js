// The languages whose packets are made as well as in English, and the one reading of them
// the rest of the packer uses.
import en from './en.js';
import de from './de.js';
import fr from './fr.js';
import es from './es.js';
import it from './it.js';
import pt from './pt.js';
import nl from './nl.js';
import pl from './pl.js';
import partial from './partial.js';

// JavaScript's \b knows only ASCII letters: "idée", "zadzwonię" and "más" need one that
// knows every letter. Written as alternatives, not as one bracketed class: WebKit builds a
// bracketed class of properties anew for each use, and four uses for each \b made compiling
// the lexicons cost a first packet over a tenth of a second.
const WORD = '(?:\\p{L}|\\p{N}|_)';
const BOUNDARY = `(?:(?<=${WORD})(?!${WORD})|(?<!${WORD})(?=${WORD}))`;
function unicode(re) {
  if (!(re instanceof RegExp)) return re;
  const flags = re.flags.includes('u') ? re.flags : `${re.flags}u`;
  return new RegExp(re.source.replaceAll('\\b', BOUNDARY), flags);
}
function prepare(lex) {
  const out = { ...lex };
  for (const [k, v] of Object.entries(lex)) {
    if (v instanceof RegExp) out[k] = unicode(v);
    else if (Array.isArray(v) && v[0] instanceof RegExp) out[k] = v.map(unicode);
    else if (Array.isArray(v) && v[0]?.re) out[k] = v.map((d) => ({ ...d, re: unicode(d.re) }));
  }
  out.imperative = new Set(lex.imperative.trim().split(/\s+/).filter(Boolean));
  return out;
}

export const LEXICONS = Object.fromEntries([en, de, fr, es, it, pt, nl, pl].map((l) => [l.code, prepare(l)]));
export const FULL_LANGUAGES = Object.keys(LEXICONS);
const PARTIAL = Object.fromEntries(partial.map((l) => [l.code, prepare(l)]));

// The lexicons to read a phrase with, its own language's first; English always among them,
// since its words turn up in every language.
export function lexiconsFor(lang) {
  const own = LEXICONS[lang] ?? PARTIAL[lang];
  if (!own) return Object.values(LEXICONS);
  return [own, ...Object.values(LEXICONS).filter((l) => l !== own)];
}

// The lexicons to find times with: every language's clock words, which are cheap and do not
// clash, but the date readers of only a known language and English, or of all when unknown.
export function timeLexicons(lang) {
  const own = LEXICONS[lang];
  if (!own) return Object.values(LEXICONS);
  return [own, ...Object.values(LEXICONS).filter((l) => l !== own).map((l) => ({ ...l, chrono: l === LEXICONS.en ? l.chrono : null, days: null }))];
}

const all = [...Object.values(LEXICONS), ...Object.values(PARTIAL)];
export const EMPTY_PHRASES = new Set(all.flatMap((l) => l.empty).map((p) => p.replace(/'/g, '')));
export const LIGHT_WORDS = new Set(all.flatMap((l) => l.light.trim().split(/\s+/)));
