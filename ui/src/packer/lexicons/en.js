// How English speakers say what a thought is: promises, to-dos, decisions, ideas, questions,
// facts, the fillers that carry nothing, and clock times in words.
import { clockFinder, before } from '../clock.js';

const HOURS = { one: 1, two: 2, three: 3, four: 4, five: 5, six: 6, seven: 7, eight: 8, nine: 9, ten: 10, eleven: 11, twelve: 12, noon: 12, midday: 12, midnight: 0 };
const MINUTES = { five: 5, 'oh five': 5, ten: 10, fifteen: 15, twenty: 20, 'twenty five': 25, 'twenty-five': 25, thirty: 30, 'thirty five': 35, 'thirty-five': 35, forty: 40, 'forty five': 45, 'forty-five': 45, fifty: 50, 'fifty five': 55, 'fifty-five': 55 };

export default {
  code: 'en',
  lead: /^(?:(?:and|but|so|also|then|plus|oh|anyway|okay|ok|please)\b,?\s+|note to self\s*[:,-]?\s*)+/i,
  decision: [
    { re: /\b(?:i|we)(?:\s+have|'ve|\s+had|'d)?\s+(?:just\s+|finally\s+|now\s+|all\s+)?(?:decided|agreed|settled|chose|chosen|opted|picked)\b\s*(?:that\s+|on\s+)?/i },
    { re: /\b(?:we|i)\s+(?:went|are going|'re going|'re gonna|are gonna)\s+with\s+/i, lead: 'go with ' },
    { re: /\b(?:it's|it is)\s+(?:settled|agreed|final)\b[:,]?\s*(?:then\s*)?[:,]?\s*(?:that\s+|we\s+)?/i },
    { re: /\b(?:let's|let us|we(?:'ll|\s+will)|we're going to|we are going to|we're gonna|we are gonna|i'm gonna|i'm going to|i(?:'ll|\s+will))\s+go\s+with\s+/i, lead: 'go with ' },
    { re: /\b(?:the plan is(?: that)?|the decision is(?: that)?|decision:|it's decided:?|final decision:?)\s*/i },
    // "We switched the team chat from Slack to Discord": a change made is a choice made.
    { re: /\b(?:i|we)\s+(?:have\s+|'ve\s+)?(?:switched|swapped)\s+/i, lead: 'switch ' },
  ],
  promiseTo: /\b(?:i|we)\s+(?:promised?|told|assured|swore\s+to|said\s+to|gave\s+(?:my|our)\s+word\s+to|let)\s+(.+?)\s+(?:know\s+)?(?:that\s+)?(?:i|we)(?:'d|'ll|\s+would|\s+will|'m going to|\s+am going to)\s+/i,
  owe: /\b(?:i|we)\s+(?:still\s+)?owe\s+/i,
  promise: [
    // Vouching for it: "count on me", "you can rely on me for…".
    /\b(?:you\s+can\s+)?(?:count|rely|depend)\s+on\s+me\b[,:]?\s*(?:for\s+|to\s+)?/i,
    // Having said so: "I said I'd lend her the ladder".
    /\b(?:i|we)\s+(?:already\s+)?said\s+(?:that\s+)?(?:i|we)(?:'d|\s+would|'ll|\s+will)\s+(?!not\b|never\b|rather\b|like\b|love\b|prefer\b|think\b)/i,
    // The day first and the present for the future: "Friday I'm sending the deposit", "On Monday I pay him".
    /(?<=^(?:(?:on\s+)?(?:monday|tuesday|wednesday|thursday|friday|saturday|sunday)|tomorrow|tonight|later|this\s+(?:afternoon|evening|weekend)|(?:by|before)\s+\p{L}+|first\s+thing\s+tomorrow)\s*,?\s+)(?:(?:i'm|i\s+am|we're|we\s+are)\s+(?=\p{L}+ing\b)(?!(?:going|coming|leaving|flying|travelling|traveling|working|staying|driving|heading|seeing|meeting|having|off|away|out|busy|free|home)\b)|(?:i|we)\s+(?=(?:pay|send|call|ring|bring|buy|book|fix|drop|pick|take|email|text|order|return|transfer|wire|post|collect|deliver|sort|finish|lend)\b))/iu,
    /\b(?:i|we)\s+(?:really\s+)?promised?\s+(?:(?:that\s+)?(?:i|we)(?:'ll|'d|\s+will|\s+would)\s+|to\s+)?/i,
    /\b(?:i|we)(?:'ll|\s+will|\s+shall|'m going to|\s+am going to|'m gonna|\s+am gonna|'re going to|\s+are going to|'re gonna)\s+(?:definitely\s+|surely\s+|certainly\s+)?(?!not\b|never\b|see\b|have to\b|need to\b)/i,
    /\bi'll\s+(?=\w)/i,
    // Offering to: "I can pick it up on my way" (a question asks, it offers nothing).
    /^i\s+can\s+(?!not\b|never\b|see\b|hear\b|feel\b|tell\b|imagine\b|understand\b|only\b|also\b)(?!.*(?:\?\s*$|(?<![\p{L}])(?:not|never)(?![\p{L}])))/iu,
    /\b(?:i'm on it|i am on it|i(?:'ve)? got (?:it|this)|leave (?:it|that|this|those|them)(?: one)? (?:to|with) me|(?:i've|i have) got (?:it|this)|consider it done)[,:]?\s*/i,
    // Swearing to it or taking it on: "I swear I'm paying you back", "I'll take care of it".
    /\bi\s+(?:swear|guarantee)\s+(?:that\s+)?(?:i(?:'ll|'m|\s+will|\s+am)\s+)?/i,
    /\bi(?:'m|\s+am)\s+(?:taking care of|handling|sorting|dealing with)\s+/i,
    /(?<!(?:don't|do not|never|not)\s+)\blet me\s+(?!forget\b|think\b|see\b|know\b|guess\b|check if\b)/i,
  ],
  // A message to pass on: "Tell Ingrid I'll be late" is a task, the promise is for someone else to carry.
  tell: /^(?:please\s+)?(?:tell|let\s+\S+\s+know|ask)\b/i,
  task: [
    /\b(?:i|we)\s+(?:really\s+|still\s+|also\s+)?(?:need|have|must|should|ought|got)\s+to\s+/i,
    /\b(?:i|we)\s+(?:really\s+|probably\s+|still\s+|also\s+|definitely\s+|seriously\s+)?(?:should|must|ought\s+to)\s+(?:probably\s+|really\s+|definitely\s+|also\s+)?(?!not\b|be\b|have\s+been\b)/i,
    // Lower-case transcripts drop the subject: "need to take the bins out", "gotta call the bank".
    /^(?:(?:really|still|also)\s+)?(?:need|needs|have|has|got|gotta|gonna|going\s+to|must|should)\s+(?:to\s+)?(?=\p{L})(?!(?:been|had|got|you|we|they|i|he|she|it|the|a)\b)/iu,
    /\b(?:i|we)(?:'ve|\s+have)?\s+gotta\s+/i,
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
  idea: /^(?:fancy|do you fancy|how do you feel about|would you like to|do you want to) |^(?:what if|how about|what about (?!the\b|my\b|it\b|this\b|that\b)|why don'?t we|why not |let's (?!go with\b)|maybe (?:we|i) (?:could|should|can)|we could|i could|it would be (?:nice|cool|great|good|fun|interesting|smart|better) (?:to|if)|wouldn'?t it be|idea\b|(?:i have|i've got|here's|another|a new|new|one) (?:an? )?idea|i wonder if)|(?<!\b(?:any|no)\s+)\bidea\b/i,
  question: /^(?:i'm\s+|i am\s+)?not sure (?:if|whether)\b|^i don'?t know (?:if|whether)\b|^(?:should|shall|could|can|do|does|did|is|are|was|were|will|would|have|has|am|any|anyone|anybody)\b(?!\s+(?:to|got\s+to)\b)(?=.*\b(?:we|i|you|they|it|he|she|there|this|that|the|my|our|your|idea|one|body)\b)|^(?:who|what|when|where|why|how|which|whose)\b(?!.*,)|^(?:i wonder|i'm wondering|wondering)\b|^(?:(?:do\s+)?you\s+(?:know|think|reckon|remember)|any idea|is it (?:ok|okay|alright|fine) if)\b|,\s*(?:right|isn't it|aren't they|don't they|doesn't it|didn't they|didn't we|won't they|can't we|haven't we|isn't that so)\s*[.?]?$/i,
  // After "I'm going to", "we'll": where one goes or what one does for pleasure is a plan.
  // Case matters: a capital after "to" is a place ("we're going to Lisbon").
  plan: /^(?:[Ii]|[Ww]e)(?:'m|'re|\s+am|\s+are)\s+(?:going\s+to|gonna)\s+(?:(?:the|a|an|my|our|his|her|their|your|some|church|school|work|bed|town|be)\b|\p{Lu})|^(?:[Ii]|[Ww]e)(?:'ll|\s+will)\s+be\s+(?:a\s+(?:bit|little)\s+)?(?:late|away|off|out|busy|home|abroad|on holiday)\b|^(?:[Ii]|[Ww]e)(?:'ll|\s+will|'m|'re|\s+am|\s+are)\s+(?:going\s+to\s+|gonna\s+)?(?:(?:have|grab|get)\s+(?:lunch|dinner|breakfast|brunch|a drink|drinks|a coffee|coffee)\b|(?:eat|dine|travel|fly|relax|chill|sleep|stay)\b)/u,
  // What one does as a habit ("je prends toujours le bus") is no promise.
  habit: /\b(?:always|usually|normally|every (?:day|week|morning|evening|time)|each (?:day|week)|often|never)\b/i,
  holiday: /\b(?:christmas|xmas|easter|boxing day|new year's|new year|thanksgiving|halloween|hanukkah|diwali|eid|ramadan|passover|whitsun|pentecost|bank holiday|half term|half-term)\b/i,
  fact: /\b(?:said|says|told|asked|mentioned|reckons|thinks|going|coming|leaving|flying|travelling|traveling|staying|is|are|was|were|has|have|had|costs?|charges?|pays|earns|weighs|belongs|lives?|lived|moved|starts?|begins?|ends?|opens?|closes?|expires?|takes?|due|born|birthday|anniversary|deadline|code|password|number|address|email|called|named|works?|worked)\b|'s\b/i,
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
      ['(?:at|by|around|until|till|before|after) {H}', (h) => [h, 0]],
      ['(?:at |by |around )?(?:noon|midday|midnight)', () => [12, 0]],
    ],
  }),
  empty: ['have a nice day', 'have a good day', 'have a good one', 'have a good weekend', 'speak soon', 'talk soon', 'ok bye speak soon', 'love you', 'love you bye', 'thanks love you bye', 'bye then', 'maybe', 'could be', 'might be', 'cool cool got it', 'cool got it', 'okay got it', 'yeah okay', 'um yeah okay', 'nah', 'nah forget it', 'forget it', 'forget that', 'scratch that', 'oh wow', 'oh wow okay', 'wow', 'wow okay', 'great thanks', 'great thanks so much', 'thanks so much', 'thank you so much', 'oh okay', 'oh ok', 'okay then', 'ok then', 'yeah yeah', 'yeah right', 'uh huh', 'oh really', 'really', 'no way', 'oh my god', 'oh dear', 'oh no', 'my bad', 'excuse me', 'bye bye', 'talk later', 'talk to you later', 'catch you later', 'nice one', 'good stuff', 'lovely thanks', 'perfect thanks', 'brilliant thanks', 'awesome thanks', 'where was i', 'what was i saying', 'be right back', 'ill be right back', 'hang on',  'hang on a sec', 'hang on a second', 'hang on a minute', 'hang on a moment', 'hold on a minute', 'hold on a moment', 'give me a sec', 'give me a second', 'give me a minute', 'just a minute', 'one minute', 'two secs', 'two seconds', 'bear with me', 'wait a sec', 'wait a second', 'hold on a sec', 'hold on a second', 'one sec', 'just a sec',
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
hm mhm nah wow forget scratch bye huh dear bad excuse nice stuff awesome`,
};
