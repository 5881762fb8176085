// Turns a transcript into the phrase worth storing, or tells that it is not worth a packet.

const FILLER = /(^|[\s,])(?:u+h*m+|u+h+|e+r+m+|e+r|a+h+|h+m+|m+h*m+|uh-huh|mm-hmm)(?=[\s,.!?]|$)[,]?/gi;
const HEDGE = /(?:^|,\s*)(?:you know|i mean|like)\s*,\s*|,\s*(?:you know|i mean)(?=[.!?]|$)/gi;
const OPENER = /^(?:(?:so|okay|ok|well|alright|all right|anyway|right|um|uh|now|oh)\b[,.]?\s+)+/i;
// Doubled words are stutters, except a few that English doubles on purpose.
const STUTTER = /\b([\p{L}']+)(?:\s+\1\b)+/giu;
const DOUBLED_ON_PURPOSE = new Set(['that', 'had', 'is', 'very', 'really', 'no', 'bye', 'ha']);

// Whole utterances that say nothing to keep.
const EMPTY_PHRASES = new Set([
  'let me think', 'let me see', 'i dont know', 'i do not know', 'never mind', 'hold on', 'wait',
  'one second', 'just a second', 'just a moment', 'sounds good', 'got it', 'i see', 'you know what',
  'thank you very much', 'thanks a lot', 'see you', 'see you later', 'good morning', 'good night',
  'how are you', 'testing one two three', 'test test', 'can you hear me', 'is this working',
  'i guess so', 'i think so', 'not really', 'of course', 'no problem', 'makes sense', 'fair enough',
]);

// Words that carry no content of their own: function words and acknowledgements.
const LIGHT = new Set(`
a an the this that these those it its it's i i'm i'll i'd i've me my mine we we're we'll our us
you you're your he he's him his she she's her they they're them their there there's here
is am are was were be been being do does did done have has had having will would shall should
can could may might must of to in on at by for with about from into onto as and or but so then
than if not no nor just really very too also quite pretty what which who whom whose when where
why how all any some such only own same both each every other more most much many few lot lots
don't doesn't didn't won't can't cannot isn't aren't wasn't weren't let's let gonna wanna kinda
yes yeah yep yup nope okay ok alright right sure thanks thank please bye goodbye hello hi hey
good great cool fine nice wow oh ah well hmm um uh like mean know see think guess actually
basically literally anyway anyways whatever thing things stuff something anything nothing
one two three test testing again now maybe perhaps probably
`.trim().split(/\s+/));

export function clean(text) {
  let s = String(text ?? '').normalize('NFC').replace(/[\u2018\u2019]/g, "'").replace(/\s+/g, ' ').trim();
  s = s.replace(FILLER, '$1');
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

// A packet needs at least two words that carry content: "Call Anna." does, "Okay, thanks." and
// a cut-off "and the report for" do not.
export function worthKeeping(cleaned) {
  const all = words(cleaned);
  if (!all.length) return false;
  if (EMPTY_PHRASES.has(all.join(' ').replace(/'/g, ''))) return false;
  return all.filter((w) => !LIGHT.has(w)).length >= 2;
}
