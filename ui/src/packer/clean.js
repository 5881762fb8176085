// Turns a transcript into the phrase worth storing, or tells that it is not worth a packet.
import { EMPTY_PHRASES, LIGHT_WORDS } from './lexicons/index.js';

// Hesitation sounds as recognisers spell them: "um", "ähm", "euh", "eh", "hum", "eee", "yyy".
// "um" is also German ("um acht", "um die Ecke"): in a German phrase, or before a German word
// it goes with, it stays.
const GERMAN_UM = /^\s*(?:\d|halb|viertel|drei ?viertel|ein|eins|zwei|drei|vier|fünf|sechs|sieben|acht|neun|zehn|elf|zwölf|mitternacht|mittag|den|die|das|dem|der|mich|dich|sich|uns|euch|ihn|sie|es|zu|so|wie|was)(?![\p{L}])/iu;
const FILLER = /(^|[\s,])(?:u+h*m+|u+h+|e+r+m+|e+r|a+h+|h+m+|m+h*m+|uh-huh|mm-hmm|ä+h*m*|ö+h*m*|e+u+h+|e+h+m*|h+u+m+|e{3,}|y{3,}|э+|ə+)(?=[\s,.!?]|$)[,]?/giu;
const HEDGE = /(?:^|,\s*)(?:you know|i mean|like)\s*,\s*|,\s*(?:you know|i mean)(?=[.!?]|$)/gi;
const OPENER = /^(?:(?:so|okay|ok|well|alright|all right|anyway|right|um|uh|now|oh|also|na ja|naja|alors|bon|donc|bueno|pues|vale|allora|dunque|então|nou|dus|oké|więc|dobra|no to)(?![\p{L}'])[,.]?\s+)+/iu;
// Doubled words are stutters, except a few that English doubles on purpose.
// Whole words only: JavaScript's \b would find "m m" in "zavolám mámě".
const STUTTER = /(?<![\p{L}\p{N}'])([\p{L}']+)(?:\s+\1(?![\p{L}\p{N}']))+/giu;
const DOUBLED_ON_PURPOSE = new Set(['that', 'had', 'is', 'very', 'really', 'no', 'bye', 'ha']);

// Whole utterances that say nothing to keep, and words that carry no content of their own
// (function words and acknowledgements), in every language the packer reads.
const EMPTY = EMPTY_PHRASES;
const LIGHT = LIGHT_WORDS;

// `lang` is the phrase's language, when known.
export function clean(text, lang) {
  let s = String(text ?? '').normalize('NFC').replace(/[\u2018\u2019]/g, "'").replace(/\s+/g, ' ').trim();
  s = s.replace(FILLER, (m, before, at, all) => {
    const german = /^[\s,]*um$/i.test(m) && (lang === 'de' || GERMAN_UM.test(all.slice(at + m.length)));
    return german ? m : before;
  });
  s = s.replace(HEDGE, (m) => (m.startsWith(',') ? ', ' : ' '));
  s = s.replace(STUTTER, (m, w) => (DOUBLED_ON_PURPOSE.has(w.toLowerCase()) ? m : w));
  s = s.replace(/\s+/g, ' ').replace(/\s+([,.!?;:])/g, '$1').replace(/([,;:])(?=[,.!?;:])/g, '');
  s = s.replace(/^[\s,.;:!?-]+/, '');
  s = s.replace(OPENER, '');
  s = s.replace(/^[\s,.;:-]+/, '').replace(/,+$/, '').trim();
  if (!s) return '';
  s = s[0].toUpperCase() + s.slice(1);
  if (!/[.!?]$/.test(s)) s += '.';
  return s;
}

export function words(text) {
  return (String(text).toLowerCase().match(/[\p{L}\p{N}'@.+-]*[\p{L}\p{N}]/gu) ?? []);
}

// At least one word that carries content, and no acknowledgement as a whole.
export function oneWord(cleaned) {
  const all = words(cleaned);
  return !EMPTY.has(all.join(' ').replace(/'/g, '')) && all.some((w) => !LIGHT.has(w));
}

// A packet needs at least two words that carry content: "Call Anna." does, "Okay, thanks." and
// a cut-off "and the report for" do not.
export function worthKeeping(cleaned) {
  const all = words(cleaned);
  if (!all.length) return false;
  const empty = (list) => EMPTY.has(list.join(' ').replace(/'/g, ''));
  if (empty(all)) return false;
  // "Yeah, fair enough, cheers.": a short run of acknowledgements is one too.
  let rest = all;
  if (all.length <= 8) {
    for (let i = 0; i < rest.length;) {
      const n = [4, 3, 2, 1].find((k) => i + k <= rest.length && empty(rest.slice(i, i + k)));
      if (n) rest = [...rest.slice(0, i), ...rest.slice(i + n)];
      else i++;
    }
  }
  return rest.filter((w) => !LIGHT.has(w)).length >= 2;
}
