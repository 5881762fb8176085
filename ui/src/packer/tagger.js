// Finds other people's personal data in a phrase (names, places, addresses, numbers of every
// kind) and replaces each with a tag such as [person 1], numbered by first appearance and the
// same tag for the same thing throughout one packet.
import nlp from 'compromise';
import { languageOf, FUNCTION_WORDS, ALL_FUNCTION_WORDS } from './language.js';
import { findWordData, casedText, STRONG_PERSON } from './words.js';
import { brandNames } from './brands.js';
import { worldNames } from './names.js';
import { placeNames } from './places.js';
import { knownSomewhere } from './known-words.js';
import { AMBIGUOUS_NAMES, PRODUCTS, GIVEN, SURNAMES, NICKNAMES, KIN, TITLES, NOT_NAMES, TO_PLACE, DETERMINERS } from './lexicon.js';
import { tagPattern } from '../tag-kinds.js';

const DIGIT_WORD = 'zero|oh|one|two|three|four|five|six|seven|eight|nine';
const DIGIT_VALUE = { zero: '0', oh: '0', one: '1', two: '2', three: '3', four: '4', five: '5', six: '6', seven: '7', eight: '8', nine: '9' };
const TLD = 'com|org|net|edu|gov|io|co|de|uk|fr|es|it|nl|ch|at|eu|info|me|dev|app|ai|us|ca|au|se|no|dk|fi|pl|pt|be|ie';
const CURRENCY_WORD = 'dollars?|bucks|euros?|pounds?|quid|cents?|pence|francs?|yen|yuan|rupees?|pesos?|kronor|krona|kroner|zloty|usd|eur|gbp|chf|jpy';
const SCALE = '(?:\\s?(?:k|m|bn|thousand|million|billion|grand))?';
const STREET = 'Street|St|Road|Rd|Avenue|Ave|Lane|Ln|Boulevard|Blvd|Drive|Dr|Way|Court|Ct|Place|Pl|Square|Sq|Terrace|Close|Crescent|Parkway|Highway|Hwy|Row|Mews|Alley|Grove|Gardens|Walk|Hill';
const STREET_SUFFIX = 'straße|strasse|str\\.|weg|gasse|platz|allee|ring|damm|ufer|laan|straat|gade|vej|gatan|vägen';
const MONTHS_DAYS = new Set(['january', 'february', 'march', 'april', 'may', 'june', 'july', 'august', 'september', 'october', 'november', 'december', 'monday', 'tuesday', 'wednesday', 'thursday', 'friday', 'saturday', 'sunday', 'today', 'tomorrow', 'tonight', 'yesterday']);
// Verbs after which an unknown capitalised word is a person: "tell Kwame", "meet Priya".
const PERSON_VERB = /\b(?:tell|tells|told|ask|asks|asked|call|called|phone|text|texted|email|emailed|mail|meet|met|see|saw|visit|thank|thanks|remind|invite|pay|paid|send|sent|give|gave|said|says|with|from|to|and|for|cc|dear|mr|mrs|ms|dr|prof)\.?\s+$/i;
// After these a capitalised word is a thing or a place ("the Python script", "on Slack").
const THING_BEFORE = /\b(?:the|a|an|my|our|your|his|her|their|its|on|in|into|via|using|at|of)\s+$/i;

const CARD_CONTEXT = /\b(?:card|visa|mastercard|amex|credit|debit|cvv|cvc)\b[^.!?]{0,24}$/i;
const ACCOUNT_CONTEXT = /\b(?:account|acct|iban|routing|sort code|bank|bic|swift|customer|policy|reference|ref|invoice|order|ticket|passport|licen[cs]e|social security|tax)\b[^.!?]{0,24}$/i;
const PHONE_CONTEXT = /\b(?:phone|number|call|ring|mobile|cell|text|whatsapp|reach|fax|tel|dial)\b[^.!?]{0,24}$/i;

export const TAG_PATTERN = tagPattern();

const DEMONYM = (w) => nlp.model().one.lexicon[w] === 'Demonym';
const EN_UNITS = 'one|two|three|four|five|six|seven|eight|nine';
const EN_ORDINAL = `(?:(?:twenty|thirty)[\\s-])?(?:first|second|third|fourth|fifth|sixth|seventh|eighth|ninth)|tenth|eleventh|twelfth|(?:thir|four|fif|six|seven|eigh|nine)teenth|twentieth|thirtieth|\\d{1,2}(?:st|nd|rd|th)`;
const EN_YEAR = `(?:\\s+(?:nineteen|twenty|two thousand(?: and)?|ten|eleven|twelve|thirteen|fourteen|fifteen|sixteen|seventeen|eighteen|(?:twenty|thirty|forty|fifty|sixty|seventy|eighty|ninety)(?:[\\s-](?:${EN_UNITS}))?|oh|${EN_UNITS})){1,4}|\\s+\\d{4}`;
const EN_MONTH = 'january|february|march|april|may|june|july|august|september|october|november|december';
const DE_MONTH = 'januar|jänner|februar|märz|april|mai|juni|juli|august|september|oktober|november|dezember';
const DE_ORDINAL = '(?:ein|zwei|drei|vier|fünf|sech|sieb|ach|neun|zehn|elf|zwölf|dreizehn|vierzehn|fünfzehn|sechzehn|siebzehn|achtzehn|neunzehn|erst|dritt)(?:und(?:zwanzig|dreißig))?(?:t|st|zigst|ßigst)?(?:e|en|er)|\\d{1,2}\\.';
const ORDINAL_DATE = new RegExp(`(?<![\\p{L}\\p{N}])(?:(?:${EN_ORDINAL})\\s+(?:of\\s+)?(?:${EN_MONTH})(?:,?${EN_YEAR})?|(?:${EN_MONTH})\\s+(?:the\\s+)?(?:${EN_ORDINAL})(?:,?${EN_YEAR})?|(?:${DE_ORDINAL})\\s+(?:${DE_MONTH})(?:\\s+\\p{L}*(?:hundert|tausend)\\p{L}*|\\s+\\d{4})?)(?![\\p{L}\\p{N}])`, 'giu');

function luhn(digits) {
  let sum = 0;
  for (let i = 0; i < digits.length; i++) {
    let d = Number(digits[digits.length - 1 - i]);
    if (i % 2) { d *= 2; if (d > 9) d -= 9; }
    sum += d;
  }
  return sum % 10 === 0;
}

function digitKind(text, start, digits) {
  const before = text.slice(Math.max(0, start - 40), start);
  if (CARD_CONTEXT.test(before)) return 'card';
  if (ACCOUNT_CONTEXT.test(before)) return 'account';
  if (digits.length >= 13 && digits.length <= 19 && luhn(digits) && !PHONE_CONTEXT.test(before)) return 'card';
  if (digits.length >= 7 && digits.length <= 15) return 'phone';
  if (digits.length > 15) return 'account';
  return 'number';
}

function* matches(re, text) {
  re.lastIndex = 0;
  for (let m; (m = re.exec(text));) {
    yield m;
    if (m[0] === '') re.lastIndex++;
  }
}

// Term runs from compromise, as [start, end) ranges of the original text.
function termRuns(doc, test) {
  const runs = [];
  for (const s of doc.json({ offset: true })) {
    let run = null;
    for (const t of s.terms) {
      const start = t.offset.start, end = start + t.offset.length;
      if (test(t)) {
        const prev = run?.terms[run.terms.length - 1];
        const abbreviated = prev && (has(prev, 'Honorific') || has(prev, 'Abbreviation')) && /^\.\s?$/.test(run.lastPost);
        if (run && start - run.end <= (abbreviated ? 2 : 1) && (abbreviated || !/[,;:.!?]/.test(run.lastPost))) { run.end = end; run.terms.push(t); }
        else { run && runs.push(run); run = { start, end, terms: [t] }; }
        run.lastPost = t.post;
      } else {
        if (run) { runs.push(run); run = null; }
      }
    }
    if (run) runs.push(run);
  }
  return runs;
}

const has = (t, tag) => t.tags.includes(tag);
// Where a run's sentence starts, for a run that opens it.
const s0 = (run) => (run.terms[0].index?.[1] === 0 ? run.start : -1);

// Every piece of personal data in `text` as {start, end, kind, key}, without overlaps.
// `times` are the date and time expressions found in the same text (see when.js). A fault in
// the rules must neither lose the thought (it would stay unpacked, raw, in the page's storage)
// nor let data through: the phrase is cleaned again as one of no known language, and failing
// that, every word but the little ones of any language is tagged.
export function findSpans(text, times = [], lang = languageOf(text)) {
  try {
    return spansIn(text, times, lang);
  } catch (e) {
    console.error('packer: cleaning strictly after a fault in the rules:', e);
  }
  try {
    return spansIn(text, times, 'und');
  } catch {
    return [...text.matchAll(/[\p{L}\p{M}\p{N}][\p{L}\p{M}\p{N}'’-]*/gu)]
      .filter((m) => !ALL_FUNCTION_WORDS.has(m[0].toLowerCase()))
      .map((m) => ({ start: m.index, end: m.index + m[0].length, kind: /\p{N}/u.test(m[0]) ? 'number' : 'person', key: m[0].toLowerCase() }));
  }
}

function spansIn(text, times, lang) {
  const spans = [];
  const wordChar = (c) => c !== undefined && /[\p{L}\p{M}\p{N}]/u.test(c);
  const add = (start, end, kind, key) => {
    // "Dvořák s.r.o. přišla": the legal form's last dot is part of it, not the sentence's end.
    const dotted = kind === 'company' && text[end - 1] === '.' && /\S/.test(text.slice(end)) && /(?:\p{L}\.\p{L}{1,3}|Lda|Ltda|Ltd|Inc|Corp|Co)\.$/u.test(text.slice(start, end));
    const given = end;
    while (end > start && /[\s,.;:!?'")]/.test(text[end - 1])) end--;
    while (start < end && /[\s,;:("']/.test(text[start])) start++;
    if (end <= start) return;
    if (dotted) end = given;
    // A tag covers whole words, hyphenated ones too ("cinquante-deux"), never part of one.
    for (;;) {
      if (wordChar(text[start - 1])) start--;
      else if (text[start - 1] === '-' && wordChar(text[start - 2]) && wordChar(text[start])) start--;
      else break;
    }
    for (;;) {
      if (wordChar(text[end])) end++;
      else if (text[end] === '-' && wordChar(text[end + 1]) && wordChar(text[end - 1])) end++;
      else break;
    }
    const over = spans.filter((x) => end > x.start && start < x.end);
    if (over.some((x) => x.start <= start && x.end >= end)) return;
    if (!over.length) { spans.push({ start, end, kind, key: key ?? text.slice(start, end).toLowerCase() }); return; }
    // Overlapping finds become one tag over both, of the kind found first.
    for (const x of over) spans.splice(spans.indexOf(x), 1);
    start = Math.min(start, ...over.map((x) => x.start));
    end = Math.max(end, ...over.map((x) => x.end));
    spans.push({ start, end, kind: over[0].kind, key: text.slice(start, end).toLowerCase() });
  };
  const taken = (s, e) => spans.some((x) => e > x.start && s < x.end);
  const english = lang === 'en' || lang === 'und';

  for (const m of matches(/[\p{L}\p{N}._%+-]+@[\p{L}\p{N}-]+(?:\.[\p{L}\p{N}-]+)+/gu, text)) add(m.index, m.index + m[0].length, 'email');
  const spoken = new RegExp(`\\b[\\p{L}\\p{N}]+(?:(?:\\s+dot\\s+|[._])[\\p{L}\\p{N}]+)*\\s+at\\s+[\\p{L}\\p{N}-]+(?:\\s+dot\\s+[\\p{L}\\p{N}-]+)*\\s+dot\\s+(?:${TLD})\\b`, 'giu');
  for (const m of matches(spoken, text)) add(m.index, m.index + m[0].length, 'email', m[0].toLowerCase().replace(/\s+dot\s+/g, '.').replace(/\s+at\s+/, '@'));
  for (const m of matches(/\b[A-Za-z]{2}\d{2}(?:\s?[A-Za-z0-9]{4}){2,7}(?:\s?[A-Za-z0-9]{1,3})?\b/g, text)) add(m.index, m.index + m[0].length, 'account', m[0].replace(/\s/g, '').toUpperCase());

  // Long runs of digits, written or spoken one by one: phone, card and account numbers.
  for (const m of matches(/\+?\(?\d[\d\s().-]{5,}\d\)?/g, text)) {
    const digits = m[0].replace(/\D/g, '');
    if (digits.length < 7) continue;
    add(m.index, m.index + m[0].length, digitKind(text, m.index, digits), digits);
  }
  const spokenDigits = new RegExp(`\\b(?:(?:${DIGIT_WORD}|double|triple)[\\s,-]+){3,}(?:${DIGIT_WORD})\\b`, 'gi');
  for (const m of matches(spokenDigits, text)) {
    let digits = '', repeat = 1;
    for (const w of m[0].toLowerCase().split(/[\s,-]+/)) {
      if (w === 'double') repeat = 2;
      else if (w === 'triple') repeat = 3;
      else { digits += DIGIT_VALUE[w].repeat(repeat); repeat = 1; }
    }
    add(m.index, m.index + m[0].length, digits.length >= 7 ? digitKind(text, m.index, digits) : 'number', digits);
  }

  // Amounts of money, in figures or in words.
  const money = [
    new RegExp(`[$€£¥₹]\\s?\\d[\\d,.]*${SCALE}\\b`, 'gi'),
    new RegExp(`\\b\\d[\\d,.]*${SCALE}\\s?(?:${CURRENCY_WORD})\\b`, 'gi'),
  ];
  for (const re of money) for (const m of matches(re, text)) add(m.index, m.index + m[0].length, 'amount');

  findWordData(text, lang, add, taken);

  // Street addresses: "42 Baker Street", "Hauptstraße 5", "flat 3, 12 Elm Road".
  const street = [
    new RegExp(`\\b\\d{1,5}[A-Za-z]?,?\\s+(?:[A-Z][\\p{L}'-]+\\s+){1,3}(?:${STREET})\\b\\.?(?:,?\\s+(?:apartment|apt|flat|unit|suite)\\.?\\s*\\w+)?`, 'gu'),
    new RegExp(`\\b[A-Z][\\p{L}-]*(?:${STREET_SUFFIX})\\s+\\d{1,5}[a-z]?\\b`, 'gu'),
    /\b(?:apartment|apt|flat|unit|suite|p\.?\s?o\.?\s?box)\.?\s*\d+[A-Za-z]?\b/gi,
  ];
  for (const re of street) for (const m of matches(re, text)) add(m.index, m.index + m[0].length, 'address');

  const doc = nlp(text);
  for (const run of termRuns(doc, (t) => has(t, 'Address'))) {
    if (run.terms.some((t) => /\d/.test(t.text))) add(run.start, run.end, 'address');
  }

  // Dates and times that carry figures or number words; the rest ("Friday") stay as words.
  for (const t of times) {
    if (/\d/.test(t.text) || /\b(?:one|two|three|four|five|six|seven|eight|nine|ten|eleven|twelve|twenty|thirty|forty|fifty|hundred|first|second|third|fourth|fifth|half|quarter)\b/i.test(t.text)) {
      add(t.index, t.index + t.text.length, t.hourKnown ? 'time' : 'date', t.key);
    }
  }
  // "the ninth of March nineteen ninety one", "am elften November": the day said as an
  // ordinal, its month and the year after it are one date.
  for (const m of matches(ORDINAL_DATE, text)) add(m.index, m.index + m[0].length, 'date');
  const inTime = (s, e) => times.some((t) => s < t.index + t.text.length && e > t.index);

  // People: compromise's own, then capitalised words that nothing else claims.
  const isPerson = (t) => has(t, 'Person') || has(t, 'Honorific');
  // Said half in English ("the kids müssen leave"), compromise guesses a lower-case word it does
  // not know to be a surname: another language's function word is nobody's.
  const foreignWord = (t) => {
    const w = t.text.toLowerCase();
    return w === t.text && ALL_FUNCTION_WORDS.has(w) && !FUNCTION_WORDS.en.has(w) && !GIVEN.has(w) && !NICKNAMES.has(w) && !nlp.model().one.lexicon[w];
  };
  const ordinaryWord = (t) => DEMONYM(t.normal) || PRODUCTS.has(t.normal) || (AMBIGUOUS_NAMES.has(t.normal) && !/^\p{Lu}/u.test(t.text)) || foreignWord(t);
  for (const run of english ? termRuns(doc, (t) => isPerson(t) && !ordinaryWord(t)) : []) {
    let { start, end } = run;
    // "De factuur van Bouwbedrijf": in a text with capitals, compromise's lower-case guesses
    // before the capitalised words are no part of the name.
    if (casedText(text)) {
      const head = run.terms.findIndex((t) => /^\p{Lu}/u.test(t.text) || GIVEN.has(t.normal) || NICKNAMES.has(t.normal));
      if (head < 0) continue;
      start = run.terms[head].offset.start;
    }
    // "Uncle Babajide", "Grandma Wahida": the kinship word says who, it is no part of the name.
    const kin = run.terms.findIndex((t) => !KIN.has(t.normal));
    if (kin > 0) start = Math.max(start, run.terms[kin].offset.start);
    const name = text.slice(start, end).replace(/'s$/i, '');
    end = start + name.length;
    if (lang === 'und' && run.terms.length === 1 && start === s0(run) && knownSomewhere(name.toLowerCase())) continue;
    if (!NOT_NAMES.has(name.toLowerCase()) && !MONTHS_DAYS.has(name.toLowerCase())) add(start, end, 'person', personKey(name));
  }
  const capitalised = (t, i, first) => {
    const word = t.text.replace(/'s$/i, '');
    if (!/^\p{Lu}[\p{Ll}'-]+$/u.test(word)) return false;
    const lower = word.toLowerCase();
    if (NOT_NAMES.has(lower) || PRODUCTS.has(lower) || MONTHS_DAYS.has(lower) || has(t, 'Place') || has(t, 'Organization') || has(t, 'Date')) return false;
    const known = nlp.model().one.lexicon[lower];
    if (!first) return !known || has(t, 'ProperNoun');
    // A phrase the guesser cannot place may open with another language's everyday word.
    if (lang === 'und' && knownSomewhere(lower)) return false;
    // First word of a sentence: a name only when English does not know the word and a verb follows.
    return !known && !has(t, 'Verb');
  };
  for (const s of english ? doc.json({ offset: true }) : []) {
    s.terms.forEach((t, i) => {
      const start = t.offset.start, end = start + t.offset.length;
      const next = s.terms[i + 1];
      const first = i === 0;
      if (!capitalised(t, i, first)) return;
      // "Grandma Olga": before a name a kinship word is a title; alone ("call Grandma") it is the person.
      if (KIN.has(t.normal) && next && /^\p{Lu}/u.test(next.text)) return;
      if (first && !(next && has(next, 'Verb'))) return;
      const before = text.slice(Math.max(0, start - 12), start);
      // Mid-sentence: after a verb of talking or meeting, or as the subject of a verb.
      if (!first && (THING_BEFORE.test(before) || !(PERSON_VERB.test(before) || (next && has(next, 'Verb'))))) return;
      const word = text.slice(start, end).replace(/'s$/i, '');
      add(start, start + word.length, 'person', personKey(word));
    });
  }

  // Places: cities, countries, regions.
  for (const run of english ? termRuns(doc, (t) => has(t, 'Place') && !has(t, 'Address') && !ordinaryWord(t) && /^\p{Lu}/u.test(t.text)) : []) {
    const name = text.slice(run.start, run.end);
    if (MONTHS_DAYS.has(name.toLowerCase().replace(/[^a-z]/g, '')) || NOT_NAMES.has(name.toLowerCase()) || inTime(run.start, run.end)) continue;
    add(run.start, run.end, 'place');
  }

  // Whatever figures are left, then numbers said in words ("two hundred"), but not "this one".
  for (const m of matches(/\d[\d,.:/]*(?:(?:st|nd|rd|th|am|pm|k|m|bn)\b|%)?/gi, text)) {
    const before = text.slice(Math.max(0, m.index - 40), m.index);
    const kind = CARD_CONTEXT.test(before) ? 'card' : ACCOUNT_CONTEXT.test(before) ? 'account' : 'number';
    add(m.index, m.index + m[0].length, kind, m[0].replace(/[,.]$/, ''));
  }
  for (const n of english ? doc.numbers().json({ offset: true }) : []) {
    const start = n.offset.start, end = start + n.offset.length;
    const said = text.slice(start, end).replace(/[\s.,!?;:]+$/, '');
    if (/^[ivxlcdm]+$/i.test(said)) continue;
    if (/^(?:one|first|second|third|once|twice)$/i.test(said.trim()) || (!/\d/.test(said) && has(n.terms[0], 'Ordinal'))) continue;
    if (/\b(?:hundred|thousand|million|billion)\b/i.test(said) && new RegExp(`^\\s*(?:${CURRENCY_WORD})\\b`, 'i').test(text.slice(end))) {
      const unit = text.slice(end).match(new RegExp(`^\\s*(?:${CURRENCY_WORD})\\b`, 'i'))[0];
      add(start, end + unit.length, 'amount');
    } else if (new RegExp(`^\\s*(?:${CURRENCY_WORD})\\b`, 'i').test(text.slice(end))) {
      const unit = text.slice(end).match(new RegExp(`^\\s*(?:${CURRENCY_WORD})\\b`, 'i'))[0];
      add(start, end + unit.length, 'amount');
    } else {
      add(start, end, 'number');
    }
  }
  return withoutBrands(text, withoutTitles(text, spans)).sort((a, b) => a.start - b.start);
}

// A title or kinship word says who someone is to the owner, not who: it stays outside the tag
// ("frau [person 1]", "tia [person 2]"), and alone ("with nana") it is no one's name.
const TITLE_WORD = /^[\p{L}.'’-]+/u;
const isTitle = (w) => { const l = w.toLowerCase(); return TITLES.has(l) || TITLES.has(l.replace(/\.$/, '')) || KIN.has(l) || KIN.has(l.replace(/\.$/, '')); };
function withoutTitles(text, spans) {
  const out = [];
  for (const s of spans) {
    if (s.kind !== 'person') { out.push(s); continue; }
    let { start } = s;
    for (;;) {
      const word = text.slice(start, s.end).match(TITLE_WORD)?.[0];
      if (!word || !isTitle(word)) break;
      start += word.length;
      while (start < s.end && /[\s,]/.test(text[start])) start++;
    }
    if (start >= s.end) continue;
    out.push(start === s.start ? s : { ...s, start, key: personKey(text.slice(start, s.end)) });
  }
  return out;
}

// A brand's or product's name ("Vespa", "Clio", "Deezer") is a thing, unless what is said
// around it makes it someone's: a title, kinship word or verb of address before it, a
// possessive "'s", a name beside it. One that is also a name or a town ("Philips", "Ford")
// is a thing only after an article or a possessive word.
const NAMED = new Set(['person', 'place', 'company', 'nickname']);
function withoutBrands(text, spans) {
  const brands = brandNames();
  if (!brands) return spans;
  const nameToo = (w) => GIVEN.has(w) || SURNAMES.has(w) || NICKNAMES.has(w) || !!worldNames()?.has(w);
  return spans.filter((s, k) => {
    if (!NAMED.has(s.kind)) return true;
    const words = text.slice(s.start, s.end).toLowerCase().split(/\s+/);
    if (!brands.has(words.join(' ')) && !(words.length > 1 && words.every((w) => brands.has(w)))) return true;
    if (/^['’]s\b/u.test(text.slice(s.end))) return true;
    const before = text.slice(0, s.start).match(/([\p{L}'’.]+)\s+$/u)?.[1]?.toLowerCase();
    if (before && (TITLES.has(before) || KIN.has(before) || STRONG_PERSON.has(before))) return true;
    const next = spans[k + 1], prev = spans[k - 1];
    if ((next && next.kind === 'person' && /^\s+$/.test(text.slice(s.end, next.start))) || (prev && prev.kind === 'person' && /^\s+$/.test(text.slice(prev.end, s.start)))) return true;
    const determined = !!before && DETERMINERS.has(before);
    if (s.kind === 'place' && placeNames()?.has(words.join(' ')) && before && TO_PLACE.has(before) && !determined) return true;
    return words.some(nameToo) && !determined;
  });
}

function personKey(name) {
  return name.toLowerCase().replace(/^(?:mr|mrs|ms|dr|prof)\.?\s+/, '').replace(/\s+/g, ' ');
}

// Numbers the spans by first appearance: the same thing gets the same tag. A lone first or
// last name that belongs to a full name said in the same packet is that person.
export function assignTags(spans) {
  const counters = {}, byKey = new Map(), tags = [];
  const people = [];
  for (const s of spans) {
    let key = `${s.kind}:${s.key}`;
    if (s.kind === 'person') {
      const parts = s.key.split(' ');
      const same = people.find((p) => p.key === s.key || (parts.length === 1 && p.parts.includes(parts[0])) || (p.parts.length === 1 && parts.includes(p.parts[0])));
      if (same) key = same.tagKey; else people.push({ key: s.key, parts, tagKey: key });
    }
    if (!byKey.has(key)) {
      counters[s.kind] = (counters[s.kind] ?? 0) + 1;
      byKey.set(key, `[${s.kind} ${counters[s.kind]}]`);
    }
    tags.push({ ...s, tag: byKey.get(key) });
  }
  return tags;
}

// The text of [from, to) with every span inside it replaced by its tag.
export function tagRange(text, tagged, from = 0, to = text.length) {
  let out = '', at = from;
  for (const s of tagged) {
    if (s.end <= from || s.start >= to) continue;
    const start = Math.max(s.start, from);
    out += text.slice(at, start) + s.tag;
    at = Math.max(at, Math.min(s.end, to));
  }
  return out + text.slice(at, to);
}

// True when a text still holds a figure outside its tags, which no stored text may.
export function hasLooseDigits(text) {
  return /\d/.test(String(text).replace(TAG_PATTERN, ''));
}
