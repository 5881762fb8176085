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
// Where the side of the word is plain from the pattern, half of that is enough, and far
// cheaper to compile: a page reads its first phrase with every pattern still to compile.
const START = `(?<!${WORD})`, END = `(?!${WORD})`;
const letter = (c) => /[\p{L}\p{N}]/u.test(c ?? '');
// Whether every branch of the group opening at `i` starts with a letter.
function groupOfWords(src, i) {
  if (!src.startsWith('(?:', i)) return false;
  let depth = 0, branchStart = true;
  for (let j = i + 3; j < src.length; j++) {
    const c = src[j];
    if (c === '\\') { if (branchStart && depth === 0) return false; j++; branchStart = false; continue; }
    if (depth === 0 && branchStart && !letter(c)) return false;
    branchStart = false;
    if (c === '(') depth++;
    else if (c === ')') { if (depth === 0) return true; depth--; } else if (c === '|' && depth === 0) branchStart = true;
  }
  return false;
}
function boundaries(src) {
  let out = '';
  for (let i = 0; i < src.length; i++) {
    if (src[i] === '\\' && src[i + 1] === 'b') {
      const before = src[i - 1], after = src[i + 2];
      const wordBefore = letter(before) && src[i - 2] !== '\\';
      const wordAfter = letter(after) || groupOfWords(src, i + 2);
      out += wordBefore ? END : wordAfter ? START : BOUNDARY;
      i++;
    } else if (src[i] === '\\') {
      out += src[i] + (src[i + 1] ?? '');
      i++;
    } else out += src[i];
  }
  return out;
}
function unicode(re) {
  if (!(re instanceof RegExp)) return re;
  const flags = re.flags.includes('u') ? re.flags : `${re.flags}u`;
  return new RegExp(boundaries(re.source), flags);
}
const NEVER = /(?!)/;
function prepare(lex) {
  const out = { ownPromise: [], plan: NEVER, holiday: NEVER, tell: NEVER, habit: NEVER, ...lex };
  for (const [k, v] of Object.entries(out)) {
    if (v instanceof RegExp) out[k] = unicode(v);
    else if (Array.isArray(v) && v[0] instanceof RegExp) out[k] = v.map(unicode);
    else if (Array.isArray(v) && v[0]?.re) out[k] = v.map((d) => ({ ...d, re: unicode(d.re) }));
  }
  out.imperative = new Set(lex.imperative.trim().split(/\s+/).filter(Boolean));
  return out;
}

export const LEXICONS = Object.fromEntries([en, de, fr, es, it, pt, nl, pl].map((l) => [l.code, prepare(l)]));
const LIGHT_OF = Object.fromEntries(Object.values(LEXICONS).map((l) => [l.code, new Set(l.light.trim().split(/\s+/))]));

// For a phrase too short to tell its language by: the one whose little words it uses most,
// when one does clearly ("Sistemeremo il giardino a settembre."), to read its word endings by.
export function leaningTo(words) {
  const hits = Object.entries(LIGHT_OF).map(([code, set]) => [code, words.filter((w) => set.has(w)).length]);
  hits.sort((a, b) => b[1] - a[1]);
  return hits[0][1] >= 1 && hits[0][1] > hits[1][1] ? LEXICONS[hits[0][0]] : null;
}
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
