// Whether a word is an everyday word of a language, from that language's spelling dictionary:
// a capitalised word that is one ("Montag", "Mañana", "Trebuie") is no one's name by itself.
// Each language's list is read on its first question (see data.js).
import { LOWER_WORDS, WORD_LISTS, wordsFile } from './data-files.js';
import { dataList, dataListHere, loadData } from './data.js';
import { worldNames } from './names.js';

// Endings the dictionaries leave to their affix rules: plurals, verb forms, cases.
const ENDINGS = ['s', 'es', 'ed', 'd', 'ing', 'ly', 'er', 'e', 'en', 'n', 'x', 'a', 'o', 'os', 'as', 'i', 'y', 'u', 'ą', 'ę', 'ie', 'ów', 'ami', 'ach', 'om', 'em', 'ego', 'ej', 'emu', 'ul', 'le', 'lor', 'ii', 'et', 'ene', 'erne', 'te', 'de', 'ten', 'ent', 'ée', 'és', 'ées', 'ando', 'ado', 'ada', 'ar', 'ер', 'а', 'у', 'е', 'и', 'ы', 'ом', 'ой', 'ам', 'ах'];
// Each language tries the endings it has: a French "-te" is no ending ("guillemette" is no
// form of "guillemet"), a Spanish "-er" none either.
const OWN_ENDINGS = {
  en: ['s', 'es', 'ed', 'd', 'ing', 'ly', 'er', 'e', 'n', 'y'],
  fr: ['s', 'x', 'e', 'es', 'ée', 'és', 'ées', 'ent'],
  es: ['s', 'es', 'a', 'as', 'o', 'os', 'ando', 'ado', 'ada', 'ar', 'e'],
  pt: ['s', 'es', 'a', 'as', 'o', 'os', 'ando', 'ado', 'ada', 'ar', 'e', 'i'],
};

const FEMININE = new Set(['es', 'pt']);

export const hasWordList = (lang) => WORD_LISTS.includes(lang);
// Languages whose lists hold every form of their words: no ending needs trying ("notburga" is
// no "notburg").
export const FULL_FORMS = new Set(['de', 'it']);
// Whether the language's list is here yet.
export const wordsLoaded = (lang) => hasWordList(lang) && dataList(wordsFile(lang)) !== null && (!LOWER_WORDS[lang] || dataList(LOWER_WORDS[lang]) !== null);

// Settles once the language's list is here. A language without one, or a phrase the guesser
// cannot place, waits for nothing: it is read with the lists already here and cleaned strictly
// (see knownSomewhere), since fetching and parsing every list would hold it for long.
export const loadWords = (lang) => (hasWordList(lang) ? Promise.all([loadData(wordsFile(lang)), LOWER_WORDS[lang] && loadData(LOWER_WORDS[lang])]).then(([words]) => words) : Promise.resolve(null));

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
  // Polish verbs in the past tense from their infinitive ("urodził", "zrobiła"), and a noun's
  // locative ("samochodzie", "ogrodzie" from "samochód", "ogród").
  pl: [['ł', 'ć'], ['ła', 'ć'], ['ło', 'ć'], ['li', 'ć'], ['ły', 'ć'], ['łem', 'ć'], ['łam', 'ć'], ['łeś', 'ć'], ['łaś', 'ć'], ['liśmy', 'ć'], ['łyśmy', 'ć'],
    ['dzie', 'd'], ['cie', 't'], ['rze', 'r'], ['nie', 'n'], ['sie', 's'], ['wie', 'w'], ['mie', 'm'], ['bie', 'b'], ['pie', 'p'], ['le', 'ł'],
    ['ia', 'ie'], ['iu', 'ie'], ['iem', 'ie'], ['ie', 'a'], ['ie', ''], ['ę', 'a'], ['ą', 'a'], ['y', 'a'], ['i', 'a'], ['u', ''], ['owi', ''], ['em', ''], ['ach', 'a'], ['ami', 'a'], ['om', 'a'], ['cie', 'ta'], ['dzie', 'da'], ['rze', 'ra'], ['ce', 'ka'], ['dze', 'ga'], ['niu', 'ień'], ['a', '']],
};

// A verb said in a person or tense, from the infinitive or stem the dictionary keeps. Only a
// word in lower case (or opening a sentence) may be one: "Evert" is no form of "ever".
const VERB_FORMS = {
  // Portuguese's dictionary keeps a verb's infinitive only, and many plain nouns are one of its
  // forms: "carro", "obra", "renda" from "carrar", "obrar", "rendar".
  pt: [['o', 'ar'], ['a', 'ar'], ['as', 'ar'], ['os', 'ar'], ['am', 'ar'], ['e', 'ar'], ['es', 'ar'], ['em', 'ar'], ['amos', 'ar'], ['ei', 'ar'], ['ou', 'ar'], ['ava', 'ar'], ['e', 'er'], ['o', 'er'], ['a', 'er'],
    ['es', 'er'], ['em', 'er'], ['emos', 'er'], ['eu', 'er'], ['ia', 'er'], ['z', 'zer'], ['uei', 'ar'], ['quei', 'car'], ['e', 'ir'], ['o', 'ir'], ['es', 'ir'], ['em', 'ir'], ['imos', 'ir'], ['iu', 'ir'], ['ia', 'ir']],
  // The same for Spanish and French verbs said in a person or tense: "llegues", "dîne", "quedé".
  es: [['o', 'ar'], ['as', 'ar'], ['a', 'ar'], ['an', 'ar'], ['e', 'ar'], ['es', 'ar'], ['en', 'ar'], ['é', 'ar'], ['ó', 'ar'], ['ue', 'ar'], ['ues', 'ar'], ['o', 'er'], ['es', 'er'], ['e', 'er'], ['en', 'er'], ['a', 'er'], ['as', 'er'], ['í', 'er'], ['ió', 'er'], ['o', 'ir'], ['es', 'ir'], ['e', 'ir'], ['en', 'ir'], ['a', 'ir'], ['as', 'ir'], ['í', 'ir'], ['ió', 'ir'],
    ['amos', 'ar'], ['emos', 'er'], ['imos', 'ir'], ['ara', 'ar'], ['aran', 'ar'], ['iera', 'er'], ['iera', 'ir'], ['ieran', 'er'], ['ieran', 'ir'], ['aste', 'ar'], ['iste', 'er'], ['iste', 'ir'], ['aba', 'ar'], ['abas', 'ar'], ['aban', 'ar'], ['ía', 'er'], ['ía', 'ir'], ['ían', 'er'], ['ían', 'ir']],
  fr: [['e', 'er'], ['es', 'er'], ['ent', 'er'], ['ons', 'er'], ['ez', 'er'], ['é', 'er'], ['ée', 'er'], ['és', 'er'], ['ais', 'er'], ['ait', 'er'], ['is', 'ir'], ['it', 'ir'], ['s', 're'], ['t', 're'],
    ['aient', 'er'], ['ions', 'er'], ['iez', 'er'], ['era', 'er'], ['erai', 'er'], ['issons', 'ir'], ['issent', 'ir']],
  // Dutch's list keeps a verb's stem: "komt", "woont" from "kom", "woon"; and no diminutives ("huisje").
  nl: [['t', ''], ['je', ''], ['tje', ''], ['pje', ''], ['etje', '']],
};

// Whether a lower-case word no list knows is likely no verb's form either.
export const knowsVerbForms = (lang) => FULL_FORMS.has(lang) || lang in VERB_FORMS;

// `strict` tries only the replaced endings above, not the bare stems that any ending leaves.
// `compounds` false leaves German's compounds out: "Sieglinde" is no Sieg and Linde.
export function isKnownWord(word, lang, strict = false, compounds = true) {
  if (!hasWordList(lang)) return false;
  // While the list is still on its way no word is known: a capitalised word is then taken for
  // data, which may tag an everyday word but never lets a name through.
  const set = dataList(wordsFile(lang));
  if (!set) return false;
  const w = word.toLowerCase().replace(/['’]s$/, '');
  if (set.has(w)) return true;
  for (const e of strict || FULL_FORMS.has(lang) ? [] : OWN_ENDINGS[lang] ?? ENDINGS) {
    if (w.length - e.length < 3 || !w.endsWith(e)) continue;
    const stem = w.slice(0, -e.length);
    if (set.has(stem) || (e === 'ies' && set.has(`${stem}y`))) return true;
  }
  for (const [e, base] of REPLACED[lang] ?? []) {
    if (w.length - e.length < 3 || !w.endsWith(e)) continue;
    const form = w.slice(0, -e.length) + base;
    // Polish writes the dictionary form's last "ó" as "o" in the other cases: "stołu", "samochodu".
    if (set.has(form) || (lang === 'pl' && set.has(form.replace(/o(?=[^aeiouyąęó]*$)/, 'ó')))) return true;
  }
  // Polish drops that "ó" before a bare case ending too: "samochodu", "stołem".
  if (lang === 'pl' && /o[^aeiouyąęó]+(?:u|em|owi|ów|om|ami|ach|y)$/.test(w)) {
    const stem = w.replace(/(?:u|em|owi|ów|om|ami|ach|y)$/, '');
    if (stem.length >= 3 && set.has(stem.replace(/o(?=[^aeiouyąęó]*$)/, 'ó'))) return true;
  }
  if (compounds && lang === 'de' && germanCompound(w, set)) return true;
  if (lang === 'nl' && (dutchPlural(w, set) || dutchInflected(w, set))) return true;
  return w.endsWith('ies') && set.has(`${w.slice(0, -3)}y`);
}

// A word written in lower case may also be a verb's form, or a German verb or adjective (see
// LOWER_WORDS).
// A town's name is often a compound too ("eindhoven"): where one may stand, `compounds` is false.
export function isKnownLower(word, lang, compounds = true) {
  if (isKnownWord(word, lang)) return true;
  const w = word.toLowerCase();
  // A compound only in lower case: written with a capital it is a surname ("Brinkhorst").
  if (compounds && lang === 'nl' && dataList(wordsFile(lang)) && dutchCompound(w, dataList(wordsFile(lang)))) return true;
  // A Romance noun or adjective in its feminine: "miúda", "rodilla" from "miúdo", "rodillo";
  // in lower case only, and no woman's name ("leopoldina"), whose masculine may be a word.
  const list = FEMININE.has(lang) && dataList(wordsFile(lang));
  if (list && /as?$/.test(w) && w.length >= 5 && !worldNames()?.has(w) && list.has(w.replace(/a(s?)$/, 'o$1'))) return true;
  const words = VERB_FORMS[lang] && dataList(wordsFile(lang));
  if (words && VERB_FORMS[lang].some(([e, base]) => w.length - e.length >= 3 && w.endsWith(e) && words.has(w.slice(0, -e.length) + base))) return true;
  const file = LOWER_WORDS[lang];
  const set = file && dataList(file);
  if (!set) return false;
  const nouns = dataList(wordsFile(lang));
  return set.has(w) || (lang === 'de' && (separable(w, set) || (!!nouns && germanCompound(w, set, nouns))));
}

// Dutch doubles a short vowel's consonant before "-en": "zakken", "bussen" from "zak", "bus".
const dutchPlural = (w, set) => /(\p{L})\1en$/u.test(w) && w.length >= 6 && set.has(w.slice(0, -3));

// ...and before an adjective's "-e": "lekke", "natte" from "lek", "nat".
const dutchInflected = (w, set) => /(\p{L})\1e$/u.test(w) && w.length >= 5 && set.has(w.slice(0, -2));

// Dutch joins nouns like German ("vuilniszakken", "fietsenstalling"), with "s", "e" or "en"
// between them; the last one may be a plural.
function dutchCompound(w, set) {
  if (w.length < 7) return false;
  for (let i = 3; i <= w.length - 3; i++) {
    const tail = w.slice(i);
    if (!set.has(tail) && !dutchPlural(tail, set) && !(tail.endsWith('en') && set.has(tail.slice(0, -2))) && !(tail.endsWith('s') && set.has(tail.slice(0, -1)))) continue;
    const head = w.slice(0, i);
    if (set.has(head) || ['s', 'e', 'en'].some((j) => head.endsWith(j) && head.length - j.length >= 3 && set.has(head.slice(0, -j.length)))) return true;
  }
  return false;
}

// A German verb with a separable prefix the list may lack: "abschicken", "zurückrufen".
const PREFIXES = ['zurück', 'zusammen', 'weiter', 'vorbei', 'herunter', 'hinauf', 'heraus', 'hinein', 'nach', 'fest', 'weg', 'auf', 'aus', 'ein', 'mit', 'vor', 'los', 'ab', 'an', 'zu', 'her', 'hin', 'um', 'be', 'ver', 'er', 'ge'];
function separable(w, set) {
  return PREFIXES.some((p) => w.length - p.length >= 4 && w.startsWith(p) && (set.has(w.slice(p.length)) || (w.slice(p.length).startsWith('zu') && set.has(w.slice(p.length + 2)))));
}

// German joins nouns into one ("Zahnarzt", "Kinderwagen", "Grillkohle"): a word made of two
// known nouns, with or without a joining "s", "n" or "en" between them, is one too.
function germanCompound(w, set, heads = set) {
  if (w.length < 7) return false;
  for (let i = 3; i <= w.length - 4; i++) {
    if (!set.has(w.slice(i))) continue;
    const head = w.slice(0, i);
    if (heads.has(head) || ['s', 'n', 'en', 'es', 'er'].some((j) => head.endsWith(j) && head.length - j.length >= 3 && heads.has(head.slice(0, -j.length)))) return true;
  }
  return false;
}
