// Whether a word is an everyday word of a language, from that language's spelling dictionary:
// a capitalised word that is one ("Montag", "Mañana", "Trebuie") is no one's name by itself.
// Each language's set is built on its first question.
import { DICTIONARIES, wordText } from './dictionaries.js';

const sets = {};
// Endings the dictionaries leave to their affix rules: plurals, verb forms, cases.
const ENDINGS = ['s', 'es', 'ed', 'd', 'ing', 'ly', 'er', 'e', 'en', 'n', 'x', 'a', 'o', 'os', 'as', 'i', 'y', 'u', 'ą', 'ę', 'ie', 'ów', 'ami', 'ach', 'om', 'em', 'ego', 'ej', 'emu', 'ul', 'le', 'lor', 'ii', 'et', 'ene', 'erne', 'te', 'de', 'ten', 'ent', 'ée', 'és', 'ées', 'ando', 'ado', 'ada', 'ar', 'ер', 'а', 'у', 'е', 'и', 'ы', 'ом', 'ой', 'ам', 'ах'];

export const hasWordList = (lang) => DICTIONARIES.includes(lang);

export function isKnownWord(word, lang) {
  if (!hasWordList(lang)) return false;
  const set = (sets[lang] ??= new Set(wordText(lang).split('\n')));
  const w = word.toLowerCase().replace(/['’]s$/, '');
  if (set.has(w)) return true;
  for (const e of ENDINGS) {
    if (w.length - e.length < 3 || !w.endsWith(e)) continue;
    const stem = w.slice(0, -e.length);
    if (set.has(stem) || (e === 'ies' && set.has(`${stem}y`))) return true;
  }
  return w.endsWith('ies') && set.has(`${w.slice(0, -3)}y`);
}
