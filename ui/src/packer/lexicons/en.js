// How English speakers say what a thought is: promises, to-dos, decisions, ideas, questions,
// facts, the fillers that carry nothing, and clock times in words.
import { clockFinder, before } from '../clock.js';

const HOURS = { one: 1, two: 2, three: 3, four: 4, five: 5, six: 6, seven: 7, eight: 8, nine: 9, ten: 10, eleven: 11, twelve: 12, noon: 12, midday: 12, midnight: 0 };
const MINUTES = { five: 5, 'oh five': 5, ten: 10, fifteen: 15, twenty: 20, 'twenty five': 25, 'twenty-five': 25, thirty: 30, 'thirty five': 35, 'thirty-five': 35, forty: 40, 'forty five': 45, 'forty-five': 45, fifty: 50, 'fifty five': 55, 'fifty-five': 55 };

export default {
  code: 'en',
  lead: /^(?:(?:and|but|so|also|then|plus|oh|anyway|okay|ok)\b,?\s+|note to self\s*[:,-]?\s*)+/i,
  decision: [
    { re: /\b(?:i|we)\s+(?:have\s+|'ve\s+|just\s+)?(?:decided|agreed|settled|chose|opted)\b\s*(?:that\s+|on\s+)?/i },
    { re: /\b(?:let's|let us|we(?:'ll|\s+will)|we're going to|we are going to|i(?:'ll|\s+will))\s+go\s+with\s+/i, lead: 'go with ' },
    { re: /\b(?:the decision is(?: that)?|decision:|it's decided:?)\s*/i },
    // "We switched the team chat from Slack to Discord": a change made is a choice made.
    { re: /\b(?:i|we)\s+(?:have\s+|'ve\s+)?(?:switched|swapped)\s+/i, lead: 'switch ' },
  ],
  promiseTo: /\b(?:i|we)\s+(?:promised?|told|assured|swore\s+to|said\s+to|gave\s+(?:my|our)\s+word\s+to|let)\s+(.+?)\s+(?:know\s+)?(?:that\s+)?(?:i|we)(?:'d|'ll|\s+would|\s+will|'m going to|\s+am going to)\s+/i,
  owe: /\b(?:i|we)\s+(?:still\s+)?owe\s+/i,
  promise: [
    // Vouching for it: "count on me", "you can rely on me for…".
    /\b(?:you\s+can\s+)?(?:count|rely|depend)\s+on\s+me\b[,:]?\s*(?:for\s+|to\s+)?/i,
    /\b(?:i|we)\s+(?:really\s+)?promised?\s+(?:(?:that\s+)?(?:i|we)(?:'ll|'d|\s+will|\s+would)\s+|to\s+)?/i,
    /\b(?:i|we)(?:'ll|\s+will|\s+shall|'m going to|\s+am going to|'m gonna|\s+am gonna|'re going to|\s+are going to|'re gonna)\s+(?:definitely\s+|surely\s+|certainly\s+)?(?!not\b|never\b|see\b|have to\b|need to\b)/i,
    /\bi'll\s+(?=\w)/i,
    /\b(?:i'm on it|leave it (?:to|with) me)[,:]?\s*/i,
    /(?<!(?:don't|do not|never|not)\s+)\blet me\s+(?!forget\b|think\b|see\b|know\b|guess\b|check if\b)/i,
  ],
  task: [
    /\b(?:i|we)\s+(?:really\s+|still\s+|also\s+)?(?:need|have|must|should|ought|got)\s+to\s+/i,
    /\bi(?:'ve|\s+have)\s+got\s+to\s+/i,
    /\b(?:i|we)\s+must\s+/i,
    /\b(?:don't|do not|never)\s+let\s+me\s+forget\s+(?:to\s+|about\s+)?/i,
    /\b(?:remember|don't forget|do not forget|make sure|be sure|never forget)\s+to\s+/i,
    /\bremind me\s+(?:to\s+|about\s+|that\s+)?/i,
    /^(?:to ?do|task|reminder)\s*[:,-]\s*/i,
    /^please\s+/i,
  ],
  imperative: `call phone ring email e-mail mail text message send buy get pick book pay
schedule reschedule cancel check ask tell write finish fix order renew return reply respond submit
prepare review contact meet bring clean update print sign file follow set move invite remind
confirm arrange organize organise plan draft read research find look sort back call drop take
collect deliver post ship transfer wire register apply install upgrade download upload share
forward ping text mention add remove delete buy grab fetch water feed wash charge visit`,
  idea: /^(?:what if|how about|why don't we|why not |let's (?!go with\b)|maybe (?:we|i) (?:could|should|can)|we could|i could|it would be (?:nice|cool|great|good|fun|interesting|smart|better) (?:to|if)|wouldn't it be|idea\b|(?:i have|i've got|here's|another|a new|new|one) (?:an? )?idea|i wonder if)|\bidea\b/i,
  question: /^(?:should|shall|could|can|do|does|did|is|are|was|were|will|would|have|has)\b(?=.*\b(?:we|i|you|they|it|he|she|there|this|that|the|my|our|your)\b)|^(?:who|what|when|where|why|how|which)\b(?!.*,)|^i wonder\b/i,
  fact: /\b(?:is|are|was|were|has|have|had|costs?|charges?|pays|earns|weighs|belongs|lives?|lived|moved|starts?|begins?|ends?|opens?|closes?|expires?|takes?|due|born|birthday|anniversary|deadline|code|password|number|address|email|called|named|works?|worked)\b|'s\b/i,
  urgent: /\b(?:urgent(?:ly)?|asap|a\.s\.a\.p|as soon as possible|immediately|right away|emergency|critical|top priority|without delay)\b/i,
  soon: /\b(?:today|tonight|this (?:morning|afternoon|evening)|right now|now|before noon|end of (?:the )?day)\b/i,
  evening: /\b(?:dinner|supper|table for|a table|restaurant|reservation|book(?:ed)? a table|drinks|pub|bar|party|cinema|movie|film|concert|gig|show|theatre|theater|date night|tonight|evening|pick(?:ing)?\s+(?:\S+\s+)?up|collect)\b/i,
  morning: /\b(?:breakfast|morning|a\.?m\.?|school run|before work)\b/i,
  clock: clockFinder({
    hours: HOURS,
    minutes: MINUTES,
    pm: "in the (?:evening|afternoon)|tonight|p\\.?m\\.?|at night",
    am: 'in the morning|a\\.?m\\.?',
    forms: [
      ['(?:(?:at|by|around|about) )?half past {H}', (h) => [h, 30]],
      ['(?:(?:at|by|around|about) )?(?:a )?quarter past {H}', (h) => [h, 15]],
      ['(?:(?:at|by|around|about) )?(?:a )?quarter to {H}', (h) => [before(h), 45]],
      ['(?:(?:at|by|around|about) )?{M} (?:minutes )?past {H}', (h, m) => [h, m]],
      ['(?:(?:at|by|around|about) )?{M} (?:minutes )?to {H}', (h, m) => [before(h), 60 - m]],
      ['(?:(?:at|by|around|about) |(?=\\p{L})){H} {M}(?! (?:minutes|mins|hours|days|weeks|people|euros|dollars|pounds|bucks|quid))', (h, m) => [h, m]],
      ["(?:at |by |around |about )?{H} o'clock", (h) => [h, 0]],
      ['(?:at|by|around) {H}', (h) => [h, 0]],
      ['(?:at |by |around )?(?:noon|midday|midnight)', () => [12, 0]],
    ],
  }),
  empty: ['hang on', 'hang on a sec', 'hang on a second', 'hold on a sec', 'hold on a second', 'one sec', 'just a sec',
    'cheers', 'cheers mate', 'thanks mate', 'ta', 'ok cool', 'okay cool', 'cool cool', 'all good', 'no worries', 'sure thing',
    'right then', 'oh well', 'never mind', 'whatever', 'sorry', 'sorry what', 'pardon', 'come again', 'bless you', 'oops',
    'let me think', 'let me see', 'i dont know', 'i do not know', 'hold on', 'wait', 'wait a minute', 'one moment',
    'one second', 'just a second', 'just a moment', 'sounds good', 'got it', 'i see', 'you know what',
    'thank you very much', 'thanks a lot', 'see you', 'see you later', 'good morning', 'good night',
    'how are you', 'testing one two three', 'test test', 'can you hear me', 'is this working',
    'i guess so', 'i think so', 'not really', 'of course', 'no problem', 'makes sense', 'fair enough'],
  light: `a an the this that these those it its it's i i'm i'll i'd i've me my mine we we're we'll our us
you you're your he he's him his she she's her they they're them their there there's here
is am are was were be been being do does did done have has had having will would shall should
can could may might must of to in on at by for with about from into onto as and or but so then
than if not no nor just really very too also quite pretty what which who whom whose when where
why how all any some such only own same both each every other more most much many few lot lots
don't doesn't didn't won't can't cannot isn't aren't wasn't weren't let's let gonna wanna kinda
yes yeah yep yup nope okay ok alright right sure thanks thank please bye goodbye hello hi hey
good great cool fine nice wow oh ah well hmm um uh like mean know see think guess actually
basically literally anyway anyways whatever thing things stuff something anything nothing
one two three test testing again now maybe perhaps probably sec cheers mate ta awesome lovely brilliant
perfect sorry hang hold wait moment second minute
hm mhm`,
};
