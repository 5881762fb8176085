// Whether a word is an everyday word of a language, from that language's spelling dictionary:
// a capitalised word that is one ("Montag", "Mañana", "Trebuie") is no one's name by itself.
// Each language's list is read on its first question (see data.js).
import { WORD_LISTS, wordsFile } from './data-files.js';
import { dataList, dataListHere, loadData } from './data.js';

// Endings the dictionaries leave to their affix rules: plurals, verb forms, cases.
const ENDINGS = ['s', 'es', 'ed', 'd', 'ing', 'ly', 'er', 'e', 'en', 'n', 'x', 'a', 'o', 'os', 'as', 'i', 'y', 'u', 'ą', 'ę', 'ie', 'ów', 'ami', 'ach', 'om', 'em', 'ego', 'ej', 'emu', 'ul', 'le', 'lor', 'ii', 'et', 'ene', 'erne', 'te', 'de', 'ten', 'ent', 'ée', 'és', 'ées', 'ando', 'ado', 'ada', 'ar', 'ер', 'а', 'у', 'е', 'и', 'ы', 'ом', 'ой', 'ам', 'ах'];

export const hasWordList = (lang) => WORD_LISTS.includes(lang);
// Whether the language's list is here yet.
export const wordsLoaded = (lang) => hasWordList(lang) && dataList(wordsFile(lang)) !== null;

// Settles once the language's list is here. A language without one, or a phrase the guesser
// cannot place, waits for nothing: it is read with the lists already here and cleaned strictly
// (see knownSomewhere), since fetching and parsing every list would hold it for long.
export const loadWords = (lang) => (hasWordList(lang) ? loadData(wordsFile(lang)) : Promise.resolve(null));

// A Czech "Faktura", a Romanian "Adresa", a Danish "Adressen" opening a phrase the guesser
// cannot place: an everyday word in a neighbouring language's list is no one's name. Only
// lists already here answer.
export function knownSomewhere(word) {
  if (word.length < 4) return false;
  return WORD_LISTS.some((l) => l !== 'en' && loaded(l) && isKnownWord(word, l));
}
// Asking starts no read: a phrase of another language would otherwise fetch and parse them all.
const loaded = (lang) => dataListHere(wordsFile(lang)) !== null;

// Swedish and Danish put the article at the end ("Fakturan", "Mötet", "Nummerpladen"); Polish
// and the other Slavic languages change a noun's last vowel with its case ("sprawie" from
// "sprawa"): endings replaced by the dictionary form's.
const REPLACED = {
  sv: [['n', ''], ['en', ''], ['et', ''], ['t', ''], ['na', ''], ['erna', ''], ['arna', ''], ['orna', 'a'], ['ar', ''], ['or', 'a'], ['er', '']],
  // Romanian's article too: "adresa", "factura", "ședința" from "adresă", "factură", "ședință".
  ro: [['a', 'ă'], ['ei', 'ă'], ['ele', 'e'], ['ele', 'ă'], ['ile', 'ă']],
  da: [['n', ''], ['en', ''], ['et', ''], ['t', ''], ['ne', ''], ['erne', ''], ['er', '']],
  pl: [['ie', 'a'], ['ę', 'a'], ['ą', 'a'], ['y', 'a'], ['i', 'a'], ['u', ''], ['owi', ''], ['em', ''], ['ach', 'a'], ['ami', 'a'], ['om', 'a'], ['cie', 'ta'], ['dzie', 'da'], ['rze', 'ra'], ['ce', 'ka'], ['dze', 'ga'], ['niu', 'ień'], ['a', '']],
};

// `strict` tries only the replaced endings above, not the bare stems that any ending leaves.
export function isKnownWord(word, lang, strict = false) {
  if (!hasWordList(lang)) return false;
  // While the list is still on its way no word is known: a capitalised word is then taken for
  // data, which may tag an everyday word but never lets a name through.
  const set = dataList(wordsFile(lang));
  if (!set) return false;
  const w = word.toLowerCase().replace(/['’]s$/, '');
  if (set.has(w)) return true;
  for (const e of strict ? [] : ENDINGS) {
    if (w.length - e.length < 3 || !w.endsWith(e)) continue;
    const stem = w.slice(0, -e.length);
    if (set.has(stem) || (e === 'ies' && set.has(`${stem}y`))) return true;
  }
  for (const [e, base] of REPLACED[lang] ?? []) {
    if (w.length - e.length >= 3 && w.endsWith(e) && set.has(w.slice(0, -e.length) + base)) return true;
  }
  if (lang === 'de' && germanCompound(w, set)) return true;
  return w.endsWith('ies') && set.has(`${w.slice(0, -3)}y`);
}

// German joins nouns into one ("Zahnarzt", "Kinderwagen", "Grillkohle"): a word made of two
// known nouns, with or without a joining "s", "n" or "en" between them, is one too.
function germanCompound(w, set) {
  if (w.length < 7) return false;
  for (let i = 3; i <= w.length - 4; i++) {
    if (!set.has(w.slice(i))) continue;
    const head = w.slice(0, i);
    if (set.has(head) || ['s', 'n', 'en', 'es', 'er'].some((j) => head.endsWith(j) && head.length - j.length >= 3 && set.has(head.slice(0, -j.length)))) return true;
  }
  return false;
}
