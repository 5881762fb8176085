// Personal data found word by word, in any of the recogniser's languages: people (with their
// titles, kinship words, nicknames and companies), places, streets, plates, passports, web
// addresses and numbers said in words. Each finder calls add(start, end, kind, key).
import nlp from 'compromise';
import {
  GIVEN, SURNAMES, AMBIGUOUS_NAMES, NICKNAMES, TITLES, KIN, TO_PERSON, TO_PLACE, STREET_WORDS,
  STREET_SUFFIX, PRODUCTS, PLACES_LOCAL, NOT_NAMES, NUMBER_PIECES, NUMBER_ALSO_WORD, TRADES,
} from './lexicon.js';
import { FUNCTION_WORDS, ALL_FUNCTION_WORDS } from './language.js';
import { placeNames, MAX_PLACE_WORDS } from './places.js';
import { LOWER_WORDS } from './data-files.js';
import { isKnownWord, isKnownLower, hasWordList, wordsLoaded, knownSomewhere, knowsVerbForms, FULL_FORMS } from './known-words.js';
import { worldNames } from './names.js';

// Languages whose names and phrasing the lists here know well; in the others every capitalised
// word that is not an everyday word of the language is taken for someone's.
const WELL_KNOWN = new Set(['en', 'de', 'fr', 'es', 'it', 'pt', 'nl', 'pl']);
// A French or Italian function word joined to the next word ("m'a", "qu'elle", "l'ho",
// "dell'anno"); a capital after the apostrophe is a name's ("D'Angelo").
const ELIDED = /^(?:[ljmtsncd]|qu|jusqu|lorsqu|puisqu|dell|all|nell|dall|sull|un|quest|quell)['’]\p{Ll}/iu;
// Prepositions that say to or with whom ("ao anacleto", "chez mamie"), not of what ("da renda").
const TO_SOMEONE = new Set(['ao', 'à', 'aos', 'às', 'al', 'com', 'con', 'avec', 'chez', 'met', 'mit', 'with', 'bei', 'bij', 'dal', 'dalla']);
const GENITIVE_S = new Set(['de', 'nl', 'sv', 'da']);
const FETCH = new Set(['pick', 'picking', 'picked', 'drop', 'dropping', 'dropped', 'collect', 'fetch']);
const FETCH_PARTICLE = new Set(['up', 'off']);
const KIN_OF = new Set(['da', 'do', 'de', 'di', 'del', 'della', 'van', 'von', 'of', 'du', 'des']);
const HOLIDAY_HEADS = new Set(['semana', 'boże', 'boxing']);
const POLITE = new Set(['bitte', 'mal', 'doch', 'please', 'kindly', 'alsjeblieft', 'even', 'proszę']);
// Verbs of living somewhere, before an address.
const LIVES = /^(?:lives?|living|wohn(?:t|e|en)|habit(?:e|es|ent)|vi(?:t|vent|ve|ven|vo|vono)|abit(?:a|o|ano)|mor(?:a|o|am)|wo(?:ont|on|nen)|mieszka(?:m|ją)?|bor|bydlí|locuiește|живёт|живет|живе)$/u;
// A shop's name by its ending: "Tischlerei", "Boulangerie", "Carpintería", "Stolarnia", "Bakkerij".
const SHOP = /(?:erei|ería|eria|aria|arnia|arni|erie|erij)$/u;
// A tradesman rather than his shop, by the word's ending: "plumber", "plombier", "fontanero".
const OCCUPATION = /(?:er|ier|ien|ista|eiro|ero|ore|aio|ik|rz|sz|man|eur|ro|dor|ñil|bbro|ame|ker|ter|rik|yk|yka|ika|za)$/u;
// A verb's infinitive, imperative or first person, by its ending.
const VERB_FORM = { de: /^\p{Ll}{2,}(?:e|en)$/u, fr: /(?:er|ir|re)$/, es: /(?:ar|er|ir)$/, it: /(?:are|ere|ire)$/, pt: /(?:ar|er|ir|o)$/, nl: /(?:en|e)$/, pl: /(?:ć|ę|ij|aj)$/ };
// The word for years after an age: "tre anni", "dois anos", "sei Jahre", "pięć lat".
const YEARS_OLD = /^(?:years?|yrs|jahren?|ans|años|anni|anos|jaar|lat|lata|år|let|roky|ani|anii|χρονών|χρόνια|лет|года|год|років|роки|рік)$/u;
const TOKEN = /[\p{L}\p{M}\p{N}]+(?:['’.-][\p{L}\p{M}\p{N}]+)*/gu;
const EN_STREET = new Set(['street', 'st', 'road', 'rd', 'avenue', 'ave', 'lane', 'ln', 'boulevard', 'blvd', 'drive', 'way', 'court', 'ct', 'place', 'pl', 'square', 'sq', 'terrace', 'close', 'crescent', 'parkway', 'highway', 'hwy', 'row', 'mews', 'alley', 'grove', 'gardens', 'walk']);
const SHORT_STREET = { al: 'pl', os: 'pl', ul: 'pl', pl: 'pl' };
const ARTICLE_BEFORE_NAME = new Set(['o', 'a', 'do', 'da', 'ao', 'à', 'pelo', 'pela', 'el', 'la', 'il', 'lo']);
// A preposition joined to the article a first name takes: "do zeca", "ao anacleto".
const OF_THE = new Set(['do', 'da', 'ao', 'à', 'pelo', 'pela', 'del', 'al', 'dal', 'della', 'dalla', 'alla']);
const PARTICLES = new Set(['van', 'von', 'der', 'den', 'de', 'da', 'di', 'del', 'della', 'dei', 'degli', 'delle', 'dos', 'das', 'do', 'des', 'du', 'le', 'la', 'bin', 'ibn', 'bint', 'al', 'el', 'abu', 'ter', 'ten', 'mac', 'y', 'zu']);
const COMPANY_SUFFIX = /^(?:gmbh|ag|kg|ohg|ug|ltd|llc|inc|plc|corp|sa|sas|sarl|sl|spa|srl|bv|nv|ab|as|aps|oy|sro|s\.r\.o|sp|co|company|partners|partner|associates|sons|söhne|fils|hijos|figli|zonen|group|gruppe|logistics|consulting|law|legal|bakery|bäckerei|café|cafe|restaurant|dental|clinic|motors|holdings|studio|solutions|services|construction|plumbing|electric)$/i;
export const STRONG_PERSON = new Set(['tell', 'told', 'ask', 'asked', 'call', 'called', 'phone', 'text', 'texted', 'email', 'emailed', 'meet', 'met', 'remind', 'invite', 'thank', 'ping', 'message', 'visit', 'pay', 'paid', 'ring', 'dear', 'with', 'anrufen', 'ruf', 'frag', 'treffe', 'appeler', 'appelle', 'llamar', 'llama', 'chiama', 'ligar', 'liga', 'bel', 'bellen', 'zadzwoń', 'zadzwonić', 'ringa', 'ringe', 'zavolej', 'zavolat', 'suna', 'sună', 'позвони', 'позвонить', 'подзвони', 'зателефонуй', 'напиши', 'скажи', 'скажіть', 'πάρε', 'ring', 'ringe', 'ringa',
  // Promised to someone: "verspreche Wiebke", "beloof Maarten", "lovade Signe".
  'promised', 'promise', 'verspreche', 'versprochen', 'promets', 'promis', 'prometí', 'prometo', 'prometido', 'prometti', 'promesso', 'prometi', 'beloof', 'beloofd', 'obiecałem', 'obiecałam', 'obiecaj', 'lovade', 'lovat', 'lovet', 'lover', 'slíbil', 'slíbila', 'am promis']);
const PLATE_CONTEXT = /\b(?:plates?|registration|reg|licen[cs]e|number plate|kennzeichen|nummernschild|immatriculation|plaque|placa|matr[ií]cula|targa|kenteken|tablic[aey]|rejestracyjn\w*|registreringsnum\w*|regnummer|nummerplade\w*|nummernschild\w*|kennzeichen\w*|spz|zna[čc]ka|înmatriculare|inmatriculare|πινακίδα|номер|номерной)\b/iu;
const PASSPORT_CONTEXT = /\b(?:passport|reisepass|passeport|pasaporte|passaporto|passaporte|paspoort|paszport|pass|pas|pasul|pașaport|pasaport|διαβατήριο|паспорт)\b/iu;
// Legal forms that end a company's name: "Müller GmbH", "Arrieta S.A.", "Nowicki i Syn Sp. z o.o.".
const LEGAL_FORM = /^(?:GmbH|AG|KG|OHG|UG|GbR|e\.K|Ltd|LLC|Inc|PLC|plc|Corp|SA|S\.A|SAS|SARL|S\.à\.r\.l|SL|S\.L|SpA|S\.p\.A|Srl|SRL|S\.r\.l|BV|B\.V|NV|N\.V|AB|ApS|A\/S|ASA|Oy|Oyj|s\.r\.o|a\.s|Lda|Ltda|Kft|d\.o\.o|S\.C)\.?$/;
// The word for a passport in any of its cases: "paszportu", "паспорта", "pașaportul".
const PASSPORT_STEM = /^(?:passport|reisepass|passeport|pasaporte|passaport|paspoort|paszport|pas|pašport|pașaport|pasaport|διαβατήρι|паспорт)\p{L}*$/iu;
const EMAIL_WORD = /(?:e-?mail|mail|correo|courriel|adres|adresse|address|posta)\p{L}*\s+(?:\p{L}+\s+){0,2}$/iu;
const DOT = 'dot|punkt|point|punto|ponto|punt|kropka|tečka|tecka|punct|prik|τελεία|точка';
const AT = 'at|ät|arobase|arroba|chiocciola|apenstaartje|apestaartje|małpa|malpa|zavináč|zavinac|snabel-a|snabela|ατ|собака';
const TLD = 'com|org|net|edu|gov|io|co|de|uk|fr|es|it|nl|ch|at|eu|info|me|dev|app|ai|us|ca|au|se|no|dk|fi|pl|pt|be|ie|cz|sk|ro|gr|ru|ua|bg|hr|hu|lt|lv|ee|si|mt|lu|in|br|mx|biz|online|shop';

function tokens(text) {
  const out = [];
  for (const m of text.matchAll(TOKEN)) {
    let word = m[0], end = m.index + word.length;
    // A trailing full stop ends the sentence, unless the word is an abbreviation such as "Dr."
    if (word.endsWith('.')) { word = word.slice(0, -1); end--; }
    const before = text.slice(0, m.index).replace(/\s+$/, '');
    const initial = !before || /[.!?:]$/.test(before) || /["“(]$/.test(before);
    const lower = word.toLowerCase();
    out.push({ start: m.index, end, text: word, lower, cap: /^\p{Lu}/u.test(word), initial, gap: text.slice(out.at(-1)?.end ?? 0, m.index) });
  }
  return out;
}

const PRODUCT_CASES = ['ie', 'em', 'a', 'u', 'ach', 'ami', 'owi', 'ów', 'om', 'e', 'y', 'ę', 'ą'];
const productInCase = (w) => PRODUCT_CASES.some((e) => w.length - e.length >= 3 && w.endsWith(e) && PRODUCTS.has(w.slice(0, -e.length)));
const fold = (w) => w.normalize('NFD').replace(/\p{M}/gu, '');
const possessiveBase = (w) => w.replace(/['’]s$/i, '');
const inLists = (w) => GIVEN.has(w) || SURNAMES.has(w) || NICKNAMES.has(w) || GIVEN.has(fold(w)) || SURNAMES.has(fold(w));
// Slavic names change their ending with their case: "Grzegorza Lewandowskiego", "panu Novákovi",
// "Оксані". Each ending is tried against the forms a list would hold.
const INFLECTING = new Set(['pl', 'cs', 'sk', 'sl', 'hr', 'ru', 'uk', 'bg']);
const CASE_ENDINGS = [
  ['iego', ['i']], ['ego', ['i', 'y']], ['iej', ['a']], ['ej', ['a']], ['emu', ['i', 'y', '']], ['owi', ['']], ['iem', ['']],
  ['em', ['']], ['ą', ['a']], ['ę', ['a']], ['ie', ['a', '']], ['ovi', ['']], ['ovou', ['']], ['ové', ['a']], ['ou', ['a']],
  ['ová', ['']], ['é', ['a']], ['i', ['ia', 'a', '']], ['y', ['a']], ['a', ['']], ['u', ['', 'a']], ['e', ['a', '']],
  ['ой', ['а', '']], ['ым', ['']], ['ої', ['а', '']], ['ому', ['']], ['ого', ['']], ['у', ['', 'о', 'а']], ['ю', ['й', 'я']], ['е', ['а', '', 'я']], ['і', ['а', '']],
  ['а', ['']], ['ы', ['а']], ['и', ['а', 'я']], ['ем', ['']], ['ом', ['']],
];
// Polish softens a name's last "ś", "ć", "ź", "ń" before an ending: "krzysiowi" from "krzyś".
const softened = (stem) => [stem, stem.replace(/si$/, 'ś').replace(/ci$/, 'ć').replace(/zi$/, 'ź').replace(/ni$/, 'ń')];
function isInflectedName(w) {
  for (const [ending, forms] of CASE_ENDINGS) {
    if (!w.endsWith(ending) || w.length - ending.length < 3) continue;
    const stem = w.slice(0, -ending.length);
    if (softened(stem).some((s) => forms.some((f) => inLists(s + f)))) return true;
  }
  return false;
}
// In the world's list of names (see names.js), as said or in one of a Slavic name's cases.
function inWorldNames(w, inflecting) {
  const names = worldNames();
  if (!names) return false;
  // Folded only where no Polish case ending would go with the accent: "jadę" is no "jade".
  if (names.has(w) || (!/[ąę]/.test(w) && names.has(fold(w)))) return true;
  if (!inflecting) return false;
  for (const [ending, forms] of CASE_ENDINGS) {
    if (!w.endsWith(ending) || w.length - ending.length < 3) continue;
    const stem = w.slice(0, -ending.length);
    if (forms.some((f) => names.has(stem + f))) return true;
  }
  return false;
}
// A given name's pet form by its ending: "pieruccio", "gigetto", "hendrikje", "juanito", "zezinho", "gretel".
const PET_ENDINGS = {
  es: ['ito', 'ita', 'itos', 'illo', 'illa', 'ín', 'ina', 'ucho', 'uca'],
  pt: ['inho', 'inha', 'zinho', 'zinha', 'ito', 'ita', 'ucho', 'oca'],
  it: ['etto', 'etta', 'ino', 'ina', 'uccio', 'uccia', 'ello', 'ella', 'uzzo', 'otto', 'uccio'],
  nl: ['je', 'tje', 'pje', 'ke', 'ske', 'ie', 'tsje'],
  de: ['chen', 'lein', 'i', 'el', 'le', 'erl'],
  fr: ['ette', 'ot', 'otte', 'ou', 'on', 'ie', 'eline'],
};
function petName(w, lang) {
  for (const e of PET_ENDINGS[lang] ?? []) {
    if (!w.endsWith(e) || w.length - e.length < 3) continue;
    const stem = w.slice(0, -e.length);
    const bases = [stem, `${stem}o`, `${stem}a`, `${stem}e`, `${stem}i`, `${stem}é`, stem.replace(/(\p{L})\1$/u, '$1')];
    if (bases.some((b) => (b.length >= 2 && (GIVEN.has(b) || NICKNAMES.has(b))) || (b.length >= 3 && worldNames()?.has(b)))) return true;
  }
  return false;
}

// Polish and Czech surnames by their ending, in any case: "Wróblewskiej", "Kowalskiego", "Nováková".
const SLAVIC_SURNAME = /(?:ski|ska|sky|cki|cka|dzki|dzka)(?:ego|iego|ej|iej|emu|iemu|m|im|ą|iej|ch|ich)?$|(?:ová|ovou|ové|ovi|ovým)$/u;
const lexicon = nlp.model().one.lexicon;
const NAME_TAGS = /^(?:City|Country|Region|Place|ProperNoun|FirstName|LastName|MaleName|FemaleName|Person|Organization|Honorific)$/;
// An English word compromise knows as something other than a name or a place.
const everydayEnglish = (w) => { const tags = [lexicon[w] ?? []].flat(); return tags.length > 0 && !tags.some((g) => NAME_TAGS.test(g)); };

// Ukrainian's apostrophe is written three ways ("дев'ять", "дев’ять", "девʼять"): all read as one.
const apostrophe = (w) => w.replace(/[’ʼ]/g, "'");
function numberWord(lower, lang) {
  const langs = lang in NUMBER_PIECES ? [lang] : Object.keys(NUMBER_PIECES).filter((l) => l !== 'en');
  return apostrophe(lower).split('-').every((part) => part && langs.some((l) => segments(part, pieces(l))));
}
const pieceSets = {};
const pieces = (l) => (pieceSets[l] ??= new Set(NUMBER_PIECES[l].split(/\s+/).map(apostrophe)));
function segments(s, set) {
  const ok = [true];
  for (let i = 1; i <= s.length; i++) {
    ok[i] = false;
    for (let j = Math.max(0, i - 16); j < i && !ok[i]; j++) ok[i] = ok[j] && set.has(s.slice(j, i));
  }
  return ok[s.length];
}

// Whether a text is written with capitals. A transcript in lower case stays one once the
// packer has given its sentences their capitals ("Ich hole hannelore ab."), and English's "I"
// is written so either way.
const casedTokens = (toks) => toks.some((t) => t.cap && (!t.initial || /\p{Lu}/u.test(t.text.slice(1))) && !/^I(?:['’](?:m|ll|d|ve))?$/.test(t.text));
export const casedText = (text) => casedTokens(tokens(text));

export function findWordData(text, lang, add, taken) {
  const toks = tokens(text);
  const fw = FUNCTION_WORDS[lang] ?? ALL_FUNCTION_WORDS;
  const isFunction = (t) => fw.has(t.lower) || (lang === 'und' && ALL_FUNCTION_WORDS.has(t.lower));
  // A trade's word, or a shop's by its ending ("Tischlerei", "Carpintería", "Serralharia").
  // A shop by its ending only where the language's list, if it has one, knows the word: "Albergaria" is a surname.
  const trade = (t) => TRADES.has(t.lower) || (SHOP.test(t.lower) && t.text.length >= 8 && !inLists(t.lower) && !worldNames()?.has(t.lower) && !places.has(t.lower) && (!wordsLoaded(lang) || isKnownWord(t.lower, lang)));
  // Until the language's word list is here a trade's word is tagged like any other: stricter, never less.
  const plain = (t) => (trade(t) && (!hasWordList(lang) || wordsLoaded(lang))) || isFunction(t) || ELIDED.test(t.text) || NOT_NAMES.has(t.lower) || PRODUCTS.has(t.lower) || (INFLECTING.has(lang) && productInCase(t.lower)) || /^\d/.test(t.text);
  const free = (t) => !taken(t.start, t.end);
  const nonEnglish = lang !== 'en';
  const english = lang === 'en' || lang === 'und';
  const known = placeNames();
  const places = known ?? new Set();
  const isListName = INFLECTING.has(lang) ? (w) => inLists(w) || isInflectedName(w) : inLists;
  // A word of the language's, as written: a capital inside a sentence is no verb's form.
  // Italian's list has many given names among its words (rosaria, fiammetta): there a capital
  // inside a sentence is read without it.
  const knownHere = (t, w = t.lower, compounds = true) => (t.cap && !t.initial ? lang !== 'it' && isKnownWord(w, lang) : isKnownLower(w, lang, compounds) || joinedKnown(w));
  // A verb and its pronouns joined ("ligou-me", "dis-moi"), each part a word.
  const joinedKnown = (w) => w.includes('-') && w.split('-').every((p) => p && (fw.has(p) || ALL_FUNCTION_WORDS.has(p) || isKnownLower(p, lang)));

  // Web addresses, written or said: "example.com/menu", "www dot example dot de".
  const url = new RegExp(`(?:https?://|www\\.)[^\\s,;]+|\\b[\\p{L}\\p{N}-]+(?:\\.[\\p{L}\\p{N}-]+)*\\.(?:${TLD})\\b(?:/[^\\s,;]*)?`, 'giu');
  for (const m of text.matchAll(url)) if (!/^\d+(?:\.\d+)+$/.test(m[0])) add(m.index, m.index + m[0].length, 'url');
  const spokenEmail = new RegExp(`\\b[\\p{L}\\p{N}]+(?:(?:\\s+(?:${DOT})\\s+|[._])[\\p{L}\\p{N}]+)*\\s+(?:${AT})\\s+[\\p{L}\\p{N}-]+(?:\\s+(?:${DOT})\\s+[\\p{L}\\p{N}-]+)*\\s+(?:${DOT})\\s+(?:${TLD})\\b`, 'giu');
  for (const m of text.matchAll(spokenEmail)) {
    // "her email is siu ming dot lau at…": the words said before the first one, back to the
    // word for e-mail and its verb, are the address too.
    let start = m.index;
    const before = toks.filter((t) => t.end <= m.index);
    for (let k = before.length - 1, n = 0; k >= 0 && n < 3; k--, n++) {
      const t = before[k];
      if (isFunction(t) || ALL_FUNCTION_WORDS.has(t.lower) || !/^\s+$/.test(text.slice(t.end, start)) || !EMAIL_WORD.test(text.slice(Math.max(0, t.start - 24), t.start))) break;
      start = t.start;
    }
    add(start, m.index + m[0].length, 'email');
  }
  const spokenUrl = new RegExp(`\\b(?:w\\s?w\\s?w\\s+(?:${DOT})\\s+)?[\\p{L}\\p{N}-]+(?:\\s+(?:${DOT})\\s+[\\p{L}\\p{N}-]+)*\\s+(?:${DOT})\\s+(?:${TLD})\\b(?:\\s+(?:slash|schrägstrich|barre|barra)\\s+[\\p{L}\\p{N}-]+)*`, 'giu');
  for (const m of text.matchAll(spokenUrl)) add(m.index, m.index + m[0].length, 'url');

  // Plates: the country formats in capitals, and after a word for "plate" in any form.
  const plates = [
    /\b[A-Z]{2}\d{2}\s?[A-Z]{3}\b/g, /\b[A-ZÄÖÜ]{1,3}[- ][A-Z]{1,2}[- ]?\d{1,4}[EH]?\b/gu, /\b[A-Z]{2}[- ]?\d{3}[- ]?[A-Z]{2}\b/g,
    /\b\d{4}[- ]?[BCDFGHJKLMNPRSTVWXYZ]{3}\b/g, /\b(?=[A-Z0-9-]*\d)(?=[A-Z0-9-]*[A-Z])[A-Z0-9]{1,3}-[A-Z0-9]{2,3}-[A-Z0-9]{1,2}\b/g,
    /\b[A-Z]{2,3}[- ]?\d{4,5}[A-Z]?\b/g, /\b\d[A-Z]{1,3}\s?\d{3,4}\b/g, /\b[A-Z]{1,2}\s\d{2,3}\s[A-Z]{3}\b/g,
    // The Mercosur plate (Brazil since 2018): three letters, a figure, a letter, two figures.
    /\b[A-Z]{3}[- ]?\d[A-Z]\d{2}\b/g,
  ];
  for (const re of plates) for (const m of text.matchAll(re)) add(m.index, m.index + m[0].length, 'plate');
  const COPULA = ['is', 'ist', 'est', 'es', 'è', 'é', 'no', 'nr', 'number', 'nummer', 'numéro', 'número', 'numero', 'číslo', 'numărul', 'του', 'номер', 'to', 'jest', 'är', 'er', 'je', 'este', 'was', 'war', 'era', 'c’est', "c'est", 'de'];
  // A figure, or one said as a word ("L R nineteen W K D", "g l tre otto due k v").
  const figure = (t) => /\d/.test(t.text) || numberWord(t.lower, lang);
  const runAfter = (i, kind) => {
    let j = i, end = -1;
    // Letters said apart ("L K 19 W X R", "PO 4J881") make a longer run; a capital's
    // letters are the plate's even where they spell a function word ("PO", "W").
    while (j < toks.length && j < i + 10) {
      const t = toks[j];
      const letters = /^\p{Lu}{1,3}$/u.test(t.text) && !['I', 'A'].includes(t.text) && (j > i || !['ES', 'IS'].includes(t.text));
      if (/\d/.test(t.text) || letters || (/^\p{L}{1,3}$/u.test(t.text) && !isFunction(t) && !['is', 'ist', 'est', 'es', 'è', 'é', 'no', 'nr', 'number'].includes(t.lower)) || (end > 0 && numberWord(t.lower, lang))) { end = t.end; j++; }
      else if (end < 0 && COPULA.includes(t.lower)) { j++; i = j; }
      else break;
    }
    // Figures said as words count only beside letters said apart: "the reg is one of those" is none.
    const run = toks.slice(i, j);
    if (end > 0 && (run.some((t) => /\d/.test(t.text)) || (run.length >= 3 && run.some(figure) && run.some((t) => !figure(t))))) { add(toks[i].start, end, kind); return true; }
    return false;
  };
  if (toks.some((t) => PASSPORT_CONTEXT.test(t.text) || PASSPORT_STEM.test(t.text))) for (const m of text.matchAll(/\b[A-Z]{1,3}\s\d{6,9}\b/g)) add(m.index, m.index + m[0].length, 'passport');
  toks.forEach((t, i) => {
    // "la targa della ypsilon di gioia è g l ...": the plate may follow a few words on, after its verb.
    if (PLATE_CONTEXT.test(t.text) && !/^(?:number|nummer)$/i.test(t.text) && !runAfter(i + 1, 'plate')) {
      const verb = toks.findIndex((v, k) => k > i + 1 && k <= i + 7 && ['is', 'ist', 'est', 'es', 'è', 'é', 'jest', 'är', 'er', 'je', 'este', 'era', 'was', 'war'].includes(v.lower));
      if (verb > 0) runAfter(verb + 1, 'plate');
    }
    if (PASSPORT_CONTEXT.test(t.text)) runAfter(i + 1, 'passport');
  });
  // Postcodes with letters: UK, Canada, Ireland, the Netherlands; and "00-950", "1000-001".
  const postcodes = [/\b[A-Z]{1,2}\d[A-Z\d]?\s?\d[A-Z]{2}\b/gi, /\b[A-Z]\d[A-Z]\s?\d[A-Z]\d\b/gi, /\b[A-Z]\d{2}\s?[A-Z\d]{4}\b/g, /\b\d{4}\s?(?!AM|PM)[A-Z]{2}\b/g, /\b\d{2}-\d{3}\b/g, /\b\d{4}-\d{3}\b/g];
  for (const re of postcodes) for (const m of text.matchAll(re)) add(m.index, m.index + m[0].length, 'address');
  // The town after a postcode: "28355 Bremen", "114 55 Stockholm", "90-006 Łódź", "1016 GV
  // Amsterdam", "2200 København N". A capitalised everyday word there ("2000 Leute") is no town
  // unless the world's list has it or an address came just before.
  const town = /(?<![\p{L}\p{N}])(?:\d{5}|\d{4}(?:\s?[A-Z]{2})?|\d{3}\s\d{2}|\d{2}-\d{3}|\d{4}-\d{3})\s+(\p{Lu}[\p{L}'’]*(?:-\p{Lu}?[\p{L}'’]+)*(?:\s+(?:\p{Lu}[\p{L}'’-]*|am|an|im|upon|sur|en|de|del|di)){0,3})/gu;
  for (const m of text.matchAll(town)) {
    const name = m[1].replace(/\s+(?:am|an|im|upon|sur|en|de|del|di)$/, '');
    const first = name.split(/\s+/)[0];
    const everyday = PRODUCTS.has(first.toLowerCase()) || NOT_NAMES.has(first.toLowerCase()) || (english ? everydayEnglish(first.toLowerCase()) : isKnownWord(first, lang));
    const afterAddress = /,\s*$/.test(text.slice(0, m.index)) || /\b(?:address|adresse|adres|adresa|indirizzo|morada|dirección|direccion|adressen)\b/iu.test(text.slice(0, m.index));
    if (everyday && !afterAddress && !known?.has(name.toLowerCase())) continue;
    const at = m.index + m[0].length - m[1].length;
    add(at, at + name.length, 'place');
  }

  // Companies by their legal form: the capitalised words before it, with "&", "and", "i"
  // and the like between them, are the company's name, whatever they are.
  const LINKS = new Set(['and', 'und', 'et', 'y', 'e', 'en', 'og', 'och', 'i', 'a', 'și']);
  {
    const legal = [...text.matchAll(/(?<![\p{L}\p{N}])(?:Sp\.\s?z\s?o\.\s?o\.?|S\.\s?A\.|S\.\s?L\.|S\.r\.l\.|S\.p\.A\.|B\.V\.|N\.V\.|A\/S|s\.r\.o\.|a\.s\.|d\.o\.o\.|e\.K\.|[A-Za-z]{2,5}\.?)(?![\p{L}\p{N}])/gu)]
      .filter((m) => /\s/.test(m[0]) || /[/.]/.test(m[0].slice(0, -1)) || LEGAL_FORM.test(m[0]));
    legal.push(...text.matchAll(/(?<![\p{L}])(?:&|and|und|en|et|e|y|i|og|och)\s+(?:Sons|Söhne|Zonen|Fils|Hijos|Figli|Filhos|Syn|Synowie|Brothers|Bros|Brüder|Frères|Hermanos|Fratelli|Irmãos|Gebroeders|Sønner|Söner)(?![\p{L}])/gu));
    for (const m of legal) {
      // Back over the name: capitalised words and the links between them.
      const before = toks.filter((t) => t.end <= m.index);
      let k = before.length - 1, first = -1;
      while (k >= 0 && before.length - k <= 6) {
        const t = before[k];
        if (/[,.;:!?]/.test(text.slice(t.end, k === before.length - 1 ? m.index : before[k + 1].start))) break;
        if (t.cap && !(t.initial && isFunction(t))) first = k;
        else if (!LINKS.has(t.lower) || first < 0) break;
        k--;
      }
      // "Oficina Irmãos Cerqueira Lda", "Piekarnia Grabarczyk i Synowie": the trade's word before the name is no part of it.
      while (first >= 0 && first < before.length - 1 && trade(before[first])) first++;
      if (first < 0) continue;
      let end = m.index + m[0].length;
      if (text[end - 1] === '.' && /^\s*$/.test(text.slice(end))) end--;
      add(before[first].start, end, 'company');
    }
  }

  // Any word that mixes letters and figures ("B7X", "a12345") is a code of some kind, whole.
  for (const t of toks) if (/\d/.test(t.text) && /\p{L}/u.test(t.text) && !/^\d+(?:st|nd|rd|th|am|pm|h|k|m|kg|km|e|er|ème|º|ª|ος|го|й|ого)$/iu.test(t.text)) add(t.start, t.end, 'number');

  // Streets: "42 Baker Street", "12 rue de la Paix", "via Roma 10", "ul. Długa 5", "Hauptstraße 5".
  const nameWord = (t) => t && !isFunction(t) && !NOT_NAMES.has(t.lower) && !PRODUCTS.has(t.lower) && (t.cap || !/\d/.test(t.text));
  toks.forEach((t, i) => {
    const word = t.lower.replace(/\.$/, '');
    const suffix = STREET_SUFFIX.test(t.text) && t.text.length > 6 && (t.cap || /\d/.test(toks[i + 1]?.text ?? ''));
    if (!STREET_WORDS.has(word) && !STREET_WORDS.has(`${word}.`) && !suffix) return;
    if (SHORT_STREET[word] && SHORT_STREET[word] !== lang && text[t.end] !== '.') return;
    let start = t.start, end = t.end, j = i + 1;
    if (suffix) {
      // the street is the word itself
    } else {
      // English order: capitalised words (or any non-function words before a figure) before it.
      let k = i - 1, back = 0;
      while (k >= 0 && back < 3 && nameWord(toks[k]) && (toks[k].cap || /\d/.test(toks[k - 1]?.text ?? '') || /\d/.test(toks[k - 2]?.text ?? '')) && !/[,.;]/.test(toks[k + 1].gap)) { k--; back++; }
      const english = back > 0 && EN_STREET.has(word);
      if (english) start = toks[k + 1].start;
      else if (EN_STREET.has(word) && !['place', 'pl'].includes(word)) return;
      else {
        let names = 0;
        while (j < toks.length && names < 3) {
          const n = toks[j];
          // "rue de la Paix": particles, then the name.
          let k = j;
          while (toks[k] && PARTICLES.has(toks[k].lower)) k++;
          if (k > j && nameWord(toks[k])) { j = k; continue; }
          if (nameWord(n) && (n.cap || names === 0) && !/[,;]/.test(n.gap)) { names++; end = n.end; j++; } else break;
        }
        if (!names) return;
        // "ring oskar": a street word that is also a verb needs a capital or a house number.
        if (!toks.slice(i, j).some((n) => n.cap && !n.initial) && !/^\d/.test(toks[j]?.text ?? '') && !/^\d/.test(toks[i - 1]?.text ?? '') && !/\.$/.test(t.text) && t.text.length > 3) return;
        // "Ring elektrikern Sandqvist": a street word that is a verb of calling is one without a house number.
        if (STRONG_PERSON.has(word) && !/^\d/.test(toks[j]?.text ?? '') && !/^\d/.test(toks[i - 1]?.text ?? '')) return;
      }
      if (english && !toks.slice(k + 1, i).some((n) => n.cap) && !/\d/.test(toks[k]?.text ?? '')) return;
      // "the new Thai place": a street word in lower case is a street only after a house number.
      if (english && !t.cap && !/^\d/.test(toks[k]?.text ?? '')) return;
      if (english && k >= 0 && /^\d/.test(toks[k].text)) start = toks[k].start;
    }
    // A house number right after, or before: "Hauptstraße 5", "rua Augusta, 25", "10 via Roma".
    const next = toks[j], after = toks[j + 1];
    if (next && /^\d{1,5}\p{L}?$/u.test(next.text)) end = next.end;
    else if (next && /^(?:nr|no|n|número|numero|numéro|č|nº)$/i.test(next.text) && after && /^\d/.test(after.text)) end = after.end;
    const prev = toks[suffix ? i - 1 : -1];
    if (prev && /^\d{1,5}\p{L}?$/u.test(prev.text)) start = prev.start;
    add(start, end, 'address');
    const town = toks[j];
    if (!suffix && EN_STREET.has(word) && town && !/[.;]/.test(town.gap) && !plain(town) && places.has(town.lower)) add(town.start, town.end, 'place');
  });

  // A street of one word ("woont aan de Brink 5"): after a verb of living, a capitalised word
  // that a house number follows.
  toks.forEach((t, i) => {
    const n = toks[i + 1];
    if (!t.cap || t.initial || !free(t) || plain(t) || !n || !/^\d{1,4}\p{L}?$/u.test(n.text) || /[,.;:!?]/.test(n.gap) || numberWord(t.lower, lang)) return;
    const before = toks.slice(Math.max(0, i - 4), i);
    if (before.some((b) => /[,.;:!?]/.test(b.gap) && b !== before[0]) || !before.some((b) => LIVES.test(b.lower))) return;
    add(t.start, n.end, 'address');
  });

  // A trade or its shop before a capitalised word: the word is the firm ("Tischlerei
  // Rautenberg") or the tradesman ("le plombier Kerjean"), the trade stays a word.
  toks.forEach((t, i) => {
    if (!trade(t)) return;
    let j = i + 1;
    const nameWord = (n) => n && n.cap && !n.initial && free(n) && !/[,.;:!?]/.test(n.gap) && !plain(n) && !trade(n) && !TITLES.has(n.lower) && !KIN.has(n.lower) && !STREET_WORDS.has(n.lower) && !numberWord(n.lower, lang) && !/^\p{Lu}{2,}$/u.test(n.text);
    while (j < toks.length && j < i + 3 && nameWord(toks[j])) j++;
    if (j === i + 1) return;
    add(toks[i + 1].start, toks[j - 1].end, OCCUPATION.test(t.lower) && !SHOP.test(t.lower) ? 'person' : 'company');
  });

  // People. A run of name words: list names, unknown capitalised words, particles between them.
  const afterTitle = (i) => i > 0 && (TITLES.has(toks[i - 1].lower) || TITLES.has(`${toks[i - 1].lower}.`));
  // "o filho da socorro", "la figlia di": a kinship word and "of" before a name.
  const afterKin = (i) => i > 0 && (KIN.has(toks[i - 1].lower) || (i > 1 && KIN_OF.has(toks[i - 1].lower) && KIN.has(toks[i - 2].lower) && !/[,.;:!?]/.test(toks[i - 1].gap)));
  // "pick up yoofi", "drop off ama": a verb of fetching and its particle.
  const afterVerb = (i) => i > 0 && (STRONG_PERSON.has(toks[i - 1].lower) || (i > 1 && FETCH_PARTICLE.has(toks[i - 1].lower) && FETCH.has(toks[i - 2].lower)));
  const unknownCap = (t) => t.cap && !plain(t) && !TITLES.has(t.lower) && !KIN.has(t.lower) && !STREET_WORDS.has(t.lower) && !/^\p{Lu}{2,}$/u.test(t.text) && !numberWord(t.lower, lang);
  // German, Dutch and the Nordic languages write a name's possessive without an apostrophe:
  // "svenjas termin", "Annas bil"; the word is a name's when the name is and the word is none.
  const genitiveName = (t) => {
    if (!GENITIVE_S.has(lang) || !/[^s]s$/.test(t.lower) || t.lower.length < 5 || isFunction(t) || plain(t)) return false;
    const stem = t.lower.slice(0, -1);
    return (isListName(stem) || !!worldNames()?.has(stem)) && !AMBIGUOUS_NAMES.has(stem) && !knownHere(t) && !everydayEnglish(t.lower) && !(wordsLoaded(lang) && isKnownWord(t.lower, lang));
  };
  const strongName = (t) => (isListName(possessiveBase(t.lower)) && !AMBIGUOUS_NAMES.has(possessiveBase(t.lower)) && !isFunction(t) && !PRODUCTS.has(t.lower)) || genitiveName(t);
  const lowerCaseText = !casedTokens(toks);
  const worldName = (t) => inWorldNames(possessiveBase(t.lower), INFLECTING.has(lang));
  // A word of this language's (or English's, which turns up in every language) that is no name.
  const everyday = (t) => {
    const base = possessiveBase(t.lower);
    return plain(t) || ALL_FUNCTION_WORDS.has(base) || numberWord(base, lang) || STREET_WORDS.has(base) || TITLES.has(base) || KIN.has(base)
      || TO_PERSON.has(base) || TO_PLACE.has(base) || everydayEnglish(base) || knownHere(t, base);
  };
  // The Romance languages write everyday words in lower case, so inside a sentence a capital
  // on a word their dictionary knows marks a name when the world's list has it ("de que
  // Amparo tenga") or when it follows the article a first name takes after "com", "con", "que"
  // ("falo com a Doroteia").
  const romanceName = (t, i) => {
    if (!['fr', 'es', 'it', 'pt'].includes(lang) || t.initial || !t.cap || trade(t)) return false;
    const p = toks[i - 1], pp = toks[i - 2];
    // "Semana Santa": after a holiday's or a day's word it is the holiday's.
    if (worldName(t)) return !(p && NOT_NAMES.has(p.lower));
    return ['pt', 'es', 'it'].includes(lang) && !!p && !!pp && ARTICLE_BEFORE_NAME.has(p.lower) && !/[,.;:!?]/.test(t.gap + p.gap)
      && (TO_PERSON.has(pp.lower) || STRONG_PERSON.has(pp.lower) || ['que', 'che'].includes(pp.lower));
  };
  // Whether a capitalised word that no list knows is a name in this language.
  const capIsName = (t, i) => {
    if (!unknownCap(t)) return false;
    const base = possessiveBase(t.lower);
    // A German name from the world's list that is a word only as a compound: "Sieglinde".
    const compoundName = lang === 'de' && !t.initial && worldName(t) && !isKnownWord(base, lang, false, false);
    if (!afterTitle(i) && !afterKin(i) && !afterVerb(i) && !isListName(base) && knownHere(t, base) && !romanceName(t, i) && !compoundName) return false;
    // Opening a sentence, a name from the world's list that is no word here: "Tsering handles".
    if (t.initial && worldName(t) && !everyday(t)) return true;
    // German capitalises its nouns: with its noun list a word it does not know is a name;
    // without the list yet, only a word without a noun's ending is.
    if (lang === 'de') return afterTitle(i) || afterKin(i) || afterVerb(i) || (i > 0 && TO_PLACE.has(toks[i - 1].lower)) || (!t.initial && (wordsLoaded('de') || !germanNoun(t.lower)));
    // Opening a sentence, a word English's dictionary does not know, before the rest of it in
    // lower case, is someone: "Gazza still owes me".
    if (lang === 'en' && t.initial) return base.length >= 3 && wordsLoaded('en') && !isKnownWord(base, 'en') && !lexicon[base] && !everyday(t) && /^\p{Ll}/u.test(toks[i + 1]?.text ?? '') && !/[,.;:!?]/.test(toks[i + 1].gap);
    if (lang === 'en') return !lexicon[possessiveBase(t.lower)] || isListName(possessiveBase(t.lower));
    if (t.initial) return !WELL_KNOWN.has(lang) && !(hasWordList(lang) && wordsLoaded(lang) && isKnownWord(base, lang)) && !(!hasWordList(lang) && knownSomewhere(base) && !worldName(t)) && !ALL_FUNCTION_WORDS.has(t.lower) && !STRONG_PERSON.has(t.lower) && !TO_PERSON.has(t.lower) && !(lang === 'und' && lexicon[t.lower]);
    return true;
  };
  // "Semana Santa", "Boże Narodzenie": a holiday's second word is the holiday's.
  const holidayTail = (i) => i > 0 && toks[i - 1].cap && HOLIDAY_HEADS.has(toks[i - 1].lower) && !/[,.;:!?]/.test(toks[i].gap);
  // Said to or of someone: after a verb of address, a preposition, or a verb in its
  // infinitive, imperative or first person ("hole", "prévenir", "llamar", "zadzwoń").
  const addressed = (i) => {
    // After a word of politeness too: "kannst du bitte roswitha abholen".
    const p = toks[i - 1];
    if (!p || /[,.;:!?]/.test(toks[i].gap)) return false;
    return POLITE.has(toks[i - 1].lower) || TO_PERSON.has(p.lower) || STRONG_PERSON.has(p.lower) || (['pt', 'es', 'it'].includes(lang) && OF_THE.has(p.lower)) || (VERB_FORM[lang]?.test(p.lower) && !isFunction(p) && (lang === 'de' || knownHere(p)));
  };
  const closed = (i) => {
    const n = toks[i + 1];
    return !n || /[,.;:!?]/.test(n.gap) || isFunction(n) || ELIDED.test(n.text) || /^\d/.test(n.text) || numberWord(n.lower, lang);
  };
  const nameAt = (i, first) => {
    const t = toks[i];
    if (!t || !free(t)) return false;
    const base = possessiveBase(t.lower);
    if (strongName(t)) return true;
    if (isListName(base) && (t.cap && !t.initial || afterTitle(i) || afterKin(i) || (first && afterVerb(i)))) return !PRODUCTS.has(base) && !isFunction(t);
    if (capIsName(t, i)) return true;
    // Right after a title or kinship word, any word that is not a function word: "frau okonkwo".
    // After a kinship word, a lower-case word in a text with capitals ("Oma wohnt"), or one the
    // language knows in a lower-case one ("oma kommt"), makes the kinship word the person.
    if (first && (afterTitle(i) || afterKin(i)) && !plain(t) && !numberWord(t.lower, lang) && (afterTitle(i) || t.cap || (lowerCaseText && (!(wordsLoaded(lang) && knownHere(t)) || worldName(t))))) return true;
    // In a lower-case transcript, a name from the world's list that is no word of the language:
    // "ruf bitte dilara an", "zaprosimy szymona".
    if (first && lowerCaseText && t.text.length >= 4 && worldName(t) && !everyday(t) && (!hasWordList(lang) || wordsLoaded(lang))) return true;
    // ...and one that neither this language's dictionary nor English's knows, said to or of
    // someone or closed by a function word or the phrase's end (both where the list lacks a
    // verb's forms; anywhere where it has every form): "ich hole hannelore vom
    // bahnhof ab", "prévenir maryvonne", "het nummer van joukje is"; a world's name the
    // dictionary knows too, after a preposition of address: "devolvo o livro ao anacleto na".
    if (first && lowerCaseText && (FULL_FORMS.has(lang) || (i > 0 && knowsVerbForms(lang) && (addressed(i) || closed(i))) || (addressed(i) && closed(i))) && t.text.length >= 4 && wordsLoaded(lang) && wordsLoaded('en') && !isKnownWord(base, 'en') && !everydayEnglish(base)) {
      // Portuguese's dictionary lacks many plain words ("carro", "apartamento"); Spanish knows them.
      if (!everyday(t) && !(lang === 'pt' && isKnownWord(base, 'es'))) return true;
      if (i > 0 && worldName(t) && TO_SOMEONE.has(toks[i - 1].lower) && !plain(t) && !ALL_FUNCTION_WORDS.has(base) && !KIN.has(base) && !TITLES.has(base) && !numberWord(base, lang)) return true;
    }
    // A word no list knows that is a given name's pet form, wherever it stands: "ik hendrikje help".
    // (The dictionary's own entries only: "hendrikje" is no diminutive of a word "hendrik".)
    if (first && !t.cap && t.text.length >= 4 && wordsLoaded(lang) && !plain(t) && !ALL_FUNCTION_WORDS.has(base) && !lexicon[base] && !isKnownWord(base, lang) && !isKnownWord(base, 'en') && !((LOWER_WORDS[lang] || ['es', 'pt'].includes(lang)) && isKnownLower(base, lang)) && petName(base, lang)) return true;
    // "call kwabena": after a verb of reaching someone, a lower-case word English does not know.
    return first && afterVerb(i) && !t.cap && english && !lexicon[base] && !plain(t) && !numberWord(t.lower, 'en') && !/(?:ing|ed|ly)$/.test(base);
  };
  // "Big Mo", "Little Jo"; "o Tó", "la Mari": a short capitalised word after a nickname's
  // adjective, or after the article the Romance languages put before a first name.
  toks.forEach((t, i) => {
    const prev = toks[i - 1];
    if (!prev || !t.cap || t.initial || /^\p{Lu}{2,}$/u.test(t.text) || !free(t) || PRODUCTS.has(t.lower) || NOT_NAMES.has(t.lower) || /[,.;:!?]/.test(t.gap)) return;
    if (/^(?:Big|Little|Lil|Wee|Young)$/.test(prev.text) && (t.text.length <= 3 || !everydayEnglish(t.lower))) add(prev.start, t.end, 'person');
    else if (['pt', 'es', 'it'].includes(lang) && ARTICLE_BEFORE_NAME.has(prev.lower) && t.text.length <= 3 && !isFunction(t)) add(t.start, t.end, 'person');
  });
  const surname = (t) => SURNAMES.has(t.lower) || SURNAMES.has(fold(t.lower)) || (INFLECTING.has(lang) && isInflectedName(t.lower));
  for (let i = 0; i < toks.length; i++) {
    // "meneer De Groot", "Herr von Bülow": a particle right after a title opens the name.
    const particle = PARTICLES.has(toks[i].lower) && (afterTitle(i) || (i > 0 && KIN.has(toks[i - 1].lower))) && toks[i + 1] && !/[,.;:!?]/.test(toks[i + 1].gap) && free(toks[i])
      && !plain(toks[i + 1]) && !numberWord(toks[i + 1].lower, lang);
    if ((!particle && !nameAt(i, true)) || holidayTail(i)) continue;
    let j = particle ? i + 1 : i;
    while (j + 1 < toks.length && !/[,.;:!?]/.test(toks[j + 1].gap) && !/['’]s$/i.test(toks[j].text)) {
      const n = toks[j + 1];
      if (nameAt(j + 1, false) && (n.cap || isListName(n.lower) || !toks[i].cap)) { j++; continue; }
      // After a title, the capitalised words that follow are the whole name: "Doamna Florentina Munteanu".
      if (n.cap && afterTitle(i) && j - i < 2 && free(n) && !plain(n) && !TITLES.has(n.lower) && !KIN.has(n.lower) && !STREET_WORDS.has(n.lower) && !numberWord(n.lower, lang)) { j++; continue; }
      // A capitalised word right after a given name is its surname, even an everyday word ("Rasmus Holm").
      if (n.cap && toks[j].cap && GIVEN.has(toks[j].lower) && free(n) && !plain(n) && !TITLES.has(n.lower) && !KIN.has(n.lower) && !STREET_WORDS.has(n.lower)) { j++; continue; }
      // A surname that is also a word ("Sanne bakker", "Ximena torres") after a name.
      if (surname(n) && free(n) && !isFunction(n) && !PRODUCTS.has(n.lower)) { j++; continue; }
      // A Polish or Czech surname by its ending, in any case: "pani Genowefy Wróblewskiej".
      if (n.cap && INFLECTING.has(lang) && SLAVIC_SURNAME.test(n.lower) && free(n)) { j++; continue; }
      // In a lower-case transcript a name's neighbour that no language knows is its surname.
      if (!n.cap && !toks[i].cap && j === i && !plain(n) && !numberWord(n.lower, lang) && !STREET_WORDS.has(n.lower) && !(english && lexicon[n.lower]) && !knownHere(n) && n.text.length > 3) { j++; continue; }
      // ...and so is a surname from the world's list, even one that is also a word ("sven berg").
      if (lowerCaseText && j === i && n.text.length > 2 && worldName(n) && !plain(n) && !ALL_FUNCTION_WORDS.has(n.lower) && !(english && lexicon[n.lower]) && !numberWord(n.lower, lang) && !STREET_WORDS.has(n.lower) && !TO_PLACE.has(n.lower) && !TO_PERSON.has(n.lower)) { j++; continue; }
      // A capitalised article or preposition inside a sentence opens the surname: "Lo Presti", "Dal Bosco".
      const n2 = toks[j + 2];
      if (n.cap && !n.initial && toks[j].cap && isFunction(n) && n2?.cap && !/[,.;:!?]/.test(n2.gap) && free(n2) && !plain(n2) && !numberWord(n2.lower, lang)) { j += 2; continue; }
      if (PARTICLES.has(n.lower) && toks[j + 2] && (toks[j + 2].cap || (lowerCaseText && isListName(toks[j + 2].lower))) && nameAt(j + 2, false)) { j += 2; continue; }
      break;
    }
    // Back over a given name that is also a word: "chiara esposito", "bill okafor".
    while (i > 0 && (GIVEN.has(toks[i - 1].lower) || SURNAMES.has(toks[i - 1].lower)) && !isFunction(toks[i - 1]) && !/[,.;:!?]/.test(toks[i].gap) && free(toks[i - 1]) && isListName(toks[i].lower)) i--;
    // Back over unknown capitalised words: "Chukwuemeka Okonkwo".
    // ...even one opening the sentence that is no word here: "Kaito Kageyama has moved".
    const unknownOpening = (t) => t.initial && hasWordList(lang) && wordsLoaded(lang) && !everyday(t) && !STRONG_PERSON.has(t.lower) && !(lang === 'en' && isKnownWord(t.lower, 'en'));
    while (i > 0 && toks[i - 1].cap && (!toks[i - 1].initial || isListName(toks[i - 1].lower) || unknownOpening(toks[i - 1])) && !plain(toks[i - 1]) && !TITLES.has(toks[i - 1].lower) && !KIN.has(toks[i - 1].lower) && !/[,.;:!?]/.test(toks[i].gap) && free(toks[i - 1]) && !lexicon[toks[i - 1].lower]) i--;
    let start = toks[i].start, end = toks[j].end;
    if (afterTitle(i)) start = toks[i - 1].start;
    const last = toks[j];
    if (/['’]s$/i.test(last.text)) end -= 2;
    // A company named after people: "Johnson & Partners", "Müller GmbH", "Okafor and Sons Ltd".
    let c = j, company = false;
    const suffix = (t) => t && !/[,.;:!?]/.test(t.gap) && COMPANY_SUFFIX.test(t.lower.replace(/\./g, '')) && (t.cap || /^(?:gmbh|ltd|llc|inc|plc|ag|bv|spa|srl|sarl|oy|aps)$/.test(t.lower.replace(/\./g, '')));
    const n1 = toks[c + 1], n2 = toks[c + 2];
    if (n1 && /&/.test(n1.gap) && (suffix(n1) || n1.cap)) { c++; company = true; }
    else if (n1 && ['and', 'und', 'et', 'y', 'e', 'en', 'og', 'och', 'i'].includes(n1.lower) && suffix(n2)) { c += 2; company = true; }
    while (suffix(toks[c + 1])) { c++; company = true; }
    if (company) end = toks[c].end;
    const key = text.slice(start, end).toLowerCase().replace(/^(?:mr|mrs|ms|dr|prof|herr|frau|madame|monsieur)\.?\s+/, '').replace(/\s+/g, ' ');
    company ||= toks.slice(i + 1, j + 1).some((t) => COMPANY_SUFFIX.test(t.lower) && t.cap) || /&/.test(text.slice(start, end));
    const said = text.slice(start, end).toLowerCase();
    add(start, end, company ? 'company' : ((places.has(said) || PLACES_LOCAL.has(said) || (i > 0 && TO_PLACE.has(toks[i - 1].lower) && !isListName(toks[i].lower))) && !isListName(possessiveBase(toks[i].lower)) && !afterTitle(i) && !afterKin(i) && !afterVerb(i) ? 'place' : 'person'), key);
    i = Math.max(i, company ? c : j);
  }

  // Places from the world's list: capitalised, or after a word such as "in", "nach", "à".
  for (let i = 0; i < toks.length; i++) {
    for (let n = Math.min(MAX_PLACE_WORDS, toks.length - i); n >= 1; n--) {
      const run = toks.slice(i, i + n);
      if (run.some((t, k) => k && /[,.;:!?]/.test(t.gap))) continue;
      const said = text.slice(run[0].start, run[n - 1].end).toLowerCase();
      if (!places.has(said) && !places.has(fold(said)) && !PLACES_LOCAL.has(said)) continue;
      const head = run[0], prev = toks[i - 1];
      if (holidayTail(i)) continue;
      // "to otte ni": a number word among number words is no town.
      if (n === 1 && prev && numberWord(head.lower, lang) && numberWord(prev.lower, lang)) continue;
      const context = prev && TO_PLACE.has(prev.lower);
      const ordinary = run.every((t) => plain(t) || (english && everydayEnglish(t.lower)) || (lang !== 'en' && knownHere(t, t.lower, false)) || AMBIGUOUS_NAMES.has(t.lower)) || (n === 1 && head.text.length < 4);
      // Particles only between capitalised words: "Den Haag", never "the van" alone.
      const capital = head.cap && run[n - 1].cap && run.every((t) => t.cap || PARTICLES.has(t.lower)) && !(head.initial && lang === 'en' && lexicon[head.lower]);
      // A word in capitals ("ELSTER", "IKEA") is an acronym or a product, not a town.
      if (run.some((t) => PRODUCTS.has(t.lower) || NOT_NAMES.has(t.lower) || lexicon[t.lower] === 'Demonym' || /^\p{Lu}{3,}$/u.test(t.text))) continue;
      // An everyday word ("Nice", "Reading", "Bath") is a place only capitalised and after "in", "to"...
      if ((capital && (!ordinary || context) && !(lang === 'de' && n === 1 && !context && germanNoun(head.lower))) || (context && !ordinary)) {
        const someone = n === 1 && (isListName(possessiveBase(head.lower)) || afterVerb(i) || afterTitle(i) || afterKin(i));
        add(head.start, run[n - 1].end, someone ? 'person' : 'place');
        i += n - 1;
        break;
      }
    }
  }

  // Without the town names yet, a word after "in", "nach", "à" that is no everyday word may be
  // one: it is tagged rather than let through.
  if (!known) {
    toks.forEach((t, i) => {
      const everyday = plain(t) || numberWord(t.lower, lang) || (english ? everydayEnglish(t.lower) : knownHere(t, t.lower, false));
      if (i && TO_PLACE.has(toks[i - 1].lower) && free(t) && !everyday && t.text.length > 2) add(t.start, t.end, 'place');
    });
  }

  // A town's name in one of its cases: "lublinie", "казани".
  // (A town of three letters, "Dom", is no case of an everyday word's.)
  const townInCase = (w) => places.has(w) || CASE_ENDINGS.some(([ending, forms]) => w.endsWith(ending) && w.length - ending.length >= 4 && [...forms, 'ь'].some((f) => places.has(w.slice(0, -ending.length) + f)));
  // Languages that inflect names: after "w", "в", "la" a lower-case word no list knows is a place.
  if (['pl', 'cs', 'sk', 'ru', 'uk', 'el', 'ro', 'hr', 'sl', 'bg'].includes(lang)) {
    toks.forEach((t, i) => {
      // "na grilla": after "na", which takes towns seldom and things often, a known word is a thing.
      const known = isKnownWord(t.lower, lang, true);
      // In a text with capitals a town is written with one: there a known lower-case word is a thing.
      if (i && TO_PLACE.has(toks[i - 1].lower) && free(t) && !plain(t) && !KIN.has(t.lower) && t.text.length > 3 && !numberWord(t.lower, lang) && (t.cap || !known || (lowerCaseText && townInCase(t.lower) && toks[i - 1].lower !== 'na'))) add(t.start, t.end, 'place');
    });
  }

  // Numbers said in words in the other languages: "null eins sieben", "cinquante-deux".
  if (nonEnglish) {
    for (let i = 0; i < toks.length; i++) {
      if (!numberWord(toks[i].lower, lang)) continue;
      let j = i;
      while (j + 1 < toks.length && numberWord(toks[j + 1].lower, lang) && !/[,.;:!?]/.test(toks[j + 1].gap)) j++;
      const run = toks.slice(i, j + 1);
      // A number that is also a word is one before a word for years: "compie tre anni".
      if (run.length === 1 && NUMBER_ALSO_WORD.has(run[0].lower) && !YEARS_OLD.test(toks[j + 1]?.lower ?? '')) continue;
      while (run.length > 1 && NUMBER_ALSO_WORD.has(run.at(-1).lower) && ['und', 'et', 'y', 'e', 'og', 'și', 'en'].includes(run.at(-1).lower)) run.pop();
      add(run[0].start, run.at(-1).end, run.length >= 4 ? 'phone' : 'number');
      i = j;
    }
  }
}

// German capitalises every noun, so a capitalised word there is a name only with more to go on.
// Common noun endings say it is a noun.
function germanNoun(w) {
  return /(?:ung|heit|keit|schaft|tion|tät|chen|lein|ment|nis|tum|ling|ismus|ist|eur|ei|er|en|el|e|t|s)$/.test(w) && !inLists(w);
}
