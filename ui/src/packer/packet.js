// From one thought the owner said to the packet agents read: category, importance, summary,
// facts and promises, every text with other people's data replaced by tags.
import { clean, worthKeeping } from './clean.js';
import { findSpans, assignTags, tagRange } from './tagger.js';
import { findTimes, reminderTime } from './when.js';
import { newId } from '../id.js';

export const CATEGORIES = ['task', 'promise', 'decision', 'idea', 'question', 'fact', 'note'];
// Which sentence names the packet when a thought holds several.
const RANK = ['promise', 'task', 'decision', 'question', 'idea', 'fact', 'note'];

const ABBREVIATION = /\b(?:dr|mr|mrs|ms|prof|st|rd|ave|jr|sr|vs|etc|e\.g|i\.e|no|apt)\.$/i;
const LEAD = /^(?:(?:and|but|so|also|then|plus|oh|anyway|okay|ok)\b,?\s+|note to self\s*[:,-]?\s*)+/i;

const DECISION = [
  { re: /\b(?:i|we)\s+(?:have\s+|'ve\s+|just\s+)?(?:decided|agreed|settled|chose|opted)\b\s*(?:that\s+|on\s+)?/i },
  { re: /\b(?:let's|let us|we(?:'ll|\s+will)|we're going to|we are going to|i(?:'ll|\s+will))\s+go\s+with\s+/i, lead: 'go with ' },
  { re: /\b(?:the decision is(?: that)?|decision:|it's decided:?)\s*/i },
];
const PROMISE_TO = /\b(?:i|we)\s+(?:promised?|told|assured|swore\s+to)\s+(.+?)\s+(?:that\s+)?(?:i|we)(?:'d|'ll|\s+would|\s+will|'m going to|\s+am going to)\s+/i;
const OWE = /\b(?:i|we)\s+(?:still\s+)?owe\s+/i;
const PROMISE = [
  /\b(?:i|we)\s+(?:really\s+)?promised?\s+(?:(?:that\s+)?(?:i|we)(?:'ll|'d|\s+will|\s+would)\s+|to\s+)?/i,
  /\b(?:i|we)(?:'ll|\s+will|\s+shall|'m going to|\s+am going to|'m gonna|\s+am gonna|'re going to|\s+are going to|'re gonna)\s+(?:definitely\s+|surely\s+|certainly\s+)?(?!not\b|never\b|see\b|have to\b|need to\b)/i,
  /\blet me\s+(?!think\b|see\b|know\b|guess\b|check if\b)/i,
];
const TASK = [
  /\b(?:i|we)\s+(?:really\s+|still\s+|also\s+)?(?:need|have|must|should|ought|got)\s+to\s+/i,
  /\bi(?:'ve|\s+have)\s+got\s+to\s+/i,
  /\b(?:i|we)\s+must\s+/i,
  /\b(?:remember|don't forget|do not forget|make sure|be sure|never forget)\s+to\s+/i,
  /\bremind me\s+(?:to\s+|about\s+|that\s+)?/i,
  /^(?:to ?do|task|reminder)\s*[:,-]\s*/i,
  /^please\s+/i,
];
const IMPERATIVE = new Set(`call phone ring email e-mail mail text message send buy get pick book pay
schedule reschedule cancel check ask tell write finish fix order renew return reply respond submit
prepare review contact meet bring clean update print sign file follow set move invite remind
confirm arrange organize organise plan draft read research find look sort back call drop take
collect deliver post ship transfer wire register apply install upgrade download upload share
forward ping text mention add remove delete buy grab fetch water feed wash charge visit`.split(/\s+/));
const IDEA = /^(?:what if|how about|maybe (?:we|i) (?:could|should|can)|we could|i could|it would be (?:nice|cool|great|good|fun|interesting|smart|better) (?:to|if)|wouldn't it be|idea\b|(?:i have|i've got|here's|another|a new|new|one) (?:an? )?idea|i wonder if)|\bidea\b/i;
const FACT = /\b(?:is|are|was|were|has|have|had|costs?|lives?|lived|moved|starts?|begins?|ends?|opens?|closes?|expires?|takes?|due|born|birthday|anniversary|deadline|code|password|number|address|email|called|named|works?|worked)\b|'s\b/i;
const STRONG_URGENCY = /\b(?:urgent(?:ly)?|asap|a\.s\.a\.p|as soon as possible|immediately|right away|emergency|critical|top priority|without delay)\b/i;
const SOON = /\b(?:today|tonight|this (?:morning|afternoon|evening)|right now|now|before noon|end of (?:the )?day)\b/i;
const DATA_TAG = /\[(?:phone|email|address|amount|account|card|date|time) \d+\]/;

function splitSentences(text) {
  const out = [];
  let start = 0;
  const re = /[.!?]+(?=\s+["'(]?[\p{Lu}\p{N}])/gu;
  for (let m; (m = re.exec(text));) {
    const end = m.index + m[0].length;
    if (m[0] === '.' && ABBREVIATION.test(text.slice(Math.max(0, m.index - 5), end))) continue;
    out.push([start, end]);
    start = end;
    while (/\s/.test(text[start] ?? '')) start++;
  }
  if (start < text.length) out.push([start, text.length]);
  return out;
}

// What one sentence is, and where its clause (what was promised, what is to do) lies.
function analyse(text, from, to) {
  let body = text.slice(from, to);
  const lead = body.match(LEAD);
  const skip = lead ? lead[0].length : 0;
  const s = body.slice(skip);
  const at = from + skip;
  const endTrim = (e) => { while (e > at && /[\s.!?,;:]/.test(text[e - 1])) e--; return e; };
  const clause = (m, extra = {}) => ({ clause: [at + m.index + m[0].length, endTrim(to)], ...extra });

  for (const d of DECISION) {
    const m = s.match(d.re);
    if (m) return { kind: 'decision', ...clause(m), lead: d.lead ?? '' };
  }
  const to_ = s.match(PROMISE_TO);
  if (to_) {
    const rStart = at + to_.index + to_[0].indexOf(to_[1], 2);
    return { kind: 'promise', ...clause(to_), recipient: [rStart, rStart + to_[1].length] };
  }
  const owe = s.match(OWE);
  if (owe && at + owe.index + owe[0].length < endTrim(to)) return { kind: 'promise', ...clause(owe), lead: 'pay back ' };
  for (const re of PROMISE) {
    const m = s.match(re);
    if (m && at + m.index + m[0].length < endTrim(to)) return { kind: 'promise', ...clause(m) };
  }
  if (IDEA.test(s)) return { kind: 'idea' };
  if (/\?\s*$/.test(s) || /^i wonder\b/i.test(s)) return { kind: 'question' };
  for (const re of TASK) {
    const m = s.match(re);
    if (m && at + m.index + m[0].length < endTrim(to)) return { kind: 'task', ...clause(m) };
  }
  const first = s.match(/^[\p{L}-]+/u)?.[0]?.toLowerCase();
  if (first && IMPERATIVE.has(first)) return { kind: 'task', clause: [at, endTrim(to)] };
  if (FACT.test(s)) return { kind: 'fact' };
  return { kind: 'note' };
}

const capital = (s) => (s ? s[0].toUpperCase() + s.slice(1) : s);
const lower = (s) => (s && !/^(?:I\b|\[)/.test(s) && !/^\p{Lu}{2}/u.test(s) ? s[0].toLowerCase() + s.slice(1) : s);
const finish = (s) => (/[.!?…]$/.test(s) ? s : `${s}.`);
function shorten(s, max = 200) {
  if (s.length <= max) return s;
  // Never between the two halves of a character outside the BMP: half a pair is no text.
  const end = /[\uD800-\uDBFF]/.test(s[max - 2]) ? max - 2 : max - 1;
  const cut = s.slice(0, end);
  return `${cut.slice(0, cut.lastIndexOf(' ') > 40 ? cut.lastIndexOf(' ') : cut.length).replace(/[\s,;:]+$/, '')}…`;
}

// The packet for `text` said at `at` (ms since 1970), or null when it is not worth keeping.
// Besides the packet it returns what the page needs and agents must not see: reminders in
// plain words for the owner, and the resolved times the optional service may choose from.
export function makePacket(text, { at = Date.now(), id = newId() } = {}) {
  const cleaned = clean(text);
  if (!worthKeeping(cleaned)) return null;
  const ref = new Date(at);
  const times = findTimes(cleaned, ref);
  const tags = assignTags(findSpans(cleaned, times));
  const tagged = (a, b) => tagRange(cleaned, tags, a, b);

  const sentences = splitSentences(cleaned).map(([a, b]) => ({ range: [a, b], ...analyse(cleaned, a, b) }));
  const timeIn = (a, b) => times.find((t) => t.index >= a && t.index < b);
  // A remark that carries a date or time ("Dentist on the 3rd at 10.") is worth knowing.
  for (const s of sentences) if (s.kind === 'note' && timeIn(...s.range)) s.kind = 'fact';

  const promises = [], facts = [], reminders = [];
  for (const s of sentences) {
    const [a, b] = s.range;
    if (s.kind === 'fact') facts.push(finish(capital(tagged(a, b).trim())));
    if (!s.clause) continue;
    let [ca, cb] = s.clause;
    // "Remind me at 7 to call her": the time said first belongs after what is to be done.
    const leading = times.find((x) => x.index === ca);
    const rest = leading && cleaned.slice(ca + leading.text.length).match(/^\s*,?\s*(?:to|that|about)\s+/i);
    if (rest) ca += leading.text.length + rest[0].length;
    const t = timeIn(ca, cb) ?? timeIn(a, b);
    // A time said before the clause ("Tomorrow I'll call her") belongs to it too.
    const before = t && t.index < ca ? ` ${lower(tagged(t.index, t.index + t.text.length))}` : '';
    const plainBefore = t && t.index < ca ? ` ${lower(t.text)}` : '';
    s.text = (s.kind === 'promise' ? s.lead ?? '' : '') + lower(tagged(ca, cb).trim()) + before;
    s.plain = (s.kind === 'promise' ? s.lead ?? '' : '') + lower(cleaned.slice(ca, cb).trim()) + plainBefore;
    s.time = t;
    if (s.kind === 'promise') {
      s.to = s.recipient ? tagged(...s.recipient).trim() : '';
      promises.push({ text: s.to ? `${s.text} (to ${s.to})` : s.text, when: t ? t.when : '' });
    }
    if ((s.kind === 'promise' || s.kind === 'task') && t) {
      const r = reminderTime(t);
      if (r.date.getTime() > at) reminders.push({ at: r.at, body: capital(s.plain) });
    }
  }

  const main = [...sentences].sort((x, y) => RANK.indexOf(x.kind) - RANK.indexOf(y.kind))[0];
  const category = main.kind;
  let summary;
  switch (category) {
    case 'promise': summary = `Promised${main.to ? ` ${main.to}` : ''} to ${main.text}`; break;
    case 'task': summary = `To do: ${main.text}`; break;
    case 'decision': {
      const what = (main.lead ?? '') + tagged(...main.clause).trim();
      summary = /^to\b/i.test(what) ? `Decided ${what}` : `Decided: ${lower(what)}`;
      break;
    }
    case 'idea': summary = `Idea: ${lower(tagged(...main.range).trim())}`; break;
    default: summary = tagged(...main.range).trim();
  }
  summary = shorten(finish(capital(summary)));

  const whole = cleaned;
  const soon = main.time && main.time.date.getTime() - at < 24 * 3600 * 1000;
  let importance;
  if (category === 'promise' || STRONG_URGENCY.test(whole)) importance = 3;
  else if (category === 'task' || category === 'question') importance = SOON.test(whole) || soon ? 3 : 2;
  else if (category === 'decision') importance = 2;
  else if (category === 'fact') importance = DATA_TAG.test(tagged(0, whole.length)) ? 2 : 1;
  else importance = 1;

  const packet = {
    id,
    ts: ref.toISOString(),
    importance,
    category,
    summary,
    raw_clean: tagged(0, whole.length),
    facts,
    promises,
    channel: 'standard',
  };
  return { packet, reminders, times: times.map((t) => ({ said: t.text, when: t.when })) };
}
