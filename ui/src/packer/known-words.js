// Whether a word is an everyday word of a language, from that language's spelling dictionary:
// a capitalised word that is one ("Montag", "Mañana", "Trebuie") is no one's name by itself.
// Each language's list is read on its first question (see data.js).
import { WORD_LISTS, wordsFile } from './data-files.js';
import { dataList, loadData } from './data.js';

// Endings the dictionaries leave to their affix rules: plurals, verb forms, cases.
const ENDINGS = ['s', 'es', 'ed', 'd', 'ing', 'ly', 'er', 'e', 'en', 'n', 'x', 'a', 'o', 'os', 'as', 'i', 'y', 'u', 'ą', 'ę', 'ie', 'ów', 'ami', 'ach', 'om', 'em', 'ego', 'ej', 'emu', 'ul', 'le', 'lor', 'ii', 'et', 'ene', 'erne', 'te', 'de', 'ten', 'ent', 'ée', 'és', 'ées', 'ando', 'ado', 'ada', 'ar', 'ер', 'а', 'у', 'е', 'и', 'ы', 'ом', 'ой', 'ам', 'ах'];

export const hasWordList = (lang) => WORD_LISTS.includes(lang);

// Settles once the language's list is here (at once for a language without one).
export const loadWords = (lang) => (hasWordList(lang) ? loadData(wordsFile(lang)) : Promise.resolve(null));

export function isKnownWord(word, lang) {
  if (!hasWordList(lang)) return false;
  // While the list is still on its way no word is known: a capitalised word is then taken for
  // data, which may tag an everyday word but never lets a name through.
  const set = dataList(wordsFile(lang));
  if (!set) return false;
  const w = word.toLowerCase().replace(/['’]s$/, '');
  if (set.has(w)) return true;
  for (const e of ENDINGS) {
    if (w.length - e.length < 3 || !w.endsWith(e)) continue;
    const stem = w.slice(0, -e.length);
    if (set.has(stem) || (e === 'ies' && set.has(`${stem}y`))) return true;
  }
  return w.endsWith('ies') && set.has(`${w.slice(0, -3)}y`);
}
