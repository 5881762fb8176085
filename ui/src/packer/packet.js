// From one thought the owner said to the packet agents read: category, importance, summary,
// facts and promises, every text with other people's data replaced by tags.
import { clean, worthKeeping, oneWord, words } from './clean.js';
import { findSpans, assignTags, tagRange } from './tagger.js';
import { findTimes, reminderTime } from './when.js';
import { LEXICONS, lexiconsFor, timeLexicons, leaningTo } from './lexicons/index.js';
import { languageOf } from './language.js';
import { newId } from '../id.js';

export const CATEGORIES = ['task', 'promise', 'decision', 'idea', 'question', 'fact', 'note'];
// Which sentence names the packet when a thought holds several.
const RANK = ['promise', 'task', 'decision', 'question', 'idea', 'fact', 'note'];

const ABBREVIATION = /\b(?:dr|mr|mrs|ms|prof|st|rd|ave|jr|sr|vs|etc|e\.g|i\.e|no|apt|hr|fr|sra|dott|ul|nr|bzw|z\.b)\.$/i;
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

// What one sentence is, and where its clause (what was promised, what is to do) lies. Each
// kind is looked for in the phrase's own language first, then in the others; forms read from a
// word's ending alone ("-erei" is a Portuguese future and a German noun) only in the phrase's
// language, when it is known (`own` holds it alone).
function analyse(text, from, to, lexicons, own) {
  let skip = 0;
  for (let again = true; again;) {
    again = false;
    // A phrase nobody could place may open on any language's lead words ("Por favor, ...").
    for (const lex of own.size === 1 ? new Set([...own, LEXICONS.en]) : lexicons) {
      const lead = text.slice(from + skip, to).match(lex.lead);
      if (lead && lead[0].length) { skip += lead[0].length; again = true; }
    }
  }
  const s = text.slice(from + skip, to);
  const at = from + skip;
  // Ideas open with what the lead words take away: "Et si…", "E se…", "¿Y si…".
  const said = text.slice(from, to).replace(/^[¿¡]\s*/, '');
  const endTrim = (e) => { while (e > at && /[\s.!?,;:]/.test(text[e - 1])) e--; return e; };
  const clause = (m, extra = {}) => ({ clause: [at + m.index + m[0].length, endTrim(to)], ...extra });
  const hasRest = (m) => at + m.index + m[0].length < endTrim(to);
  const first = (pick) => { for (const lex of lexicons) { const r = pick(lex); if (r) return r; } return null; };

  return first((lex) => {
    for (const d of lex.decision) {
      const m = s.match(d.re);
      if (m) return { kind: 'decision', ...clause(m), lead: d.lead ?? '' };
    }
    return null;
  }) ?? first((lex) => {
    const to_ = lex.promiseTo && s.match(lex.promiseTo);
    if (!to_ || !hasRest(to_)) return null;
    const rStart = at + to_.index + to_[0].indexOf(to_[1], 1);
    return { kind: 'promise', ...clause(to_), recipient: [rStart, rStart + to_[1].length] };
  }) ?? first((lex) => {
    const owe = lex.owe && s.match(lex.owe);
    return owe && hasRest(owe) ? { kind: 'promise', ...clause(owe), lead: 'pay back ' } : null;
  }) ?? (lexicons.some((l) => l.tell.test(s) || l.habit.test(s)) ? null : first((lex) => {
    for (const re of own.size === 1 && own.has(lex) ? [...lex.promise, ...lex.ownPromise] : lex.promise) {
      const m = s.match(re);
      // "We're going to my aunt's", "vamos a cenar": going somewhere or a plan, no promise.
      if (!m || lexicons.some((l) => l.plan.test(s.slice(m.index)))) continue;
      if (hasRest(m)) return { kind: 'promise', ...clause(m) };
      // "Ich sag dir morgen Bescheid": said whole, the form is what was promised.
      if (m[0].trim().split(/\s+/).length >= 3) return { kind: 'promise', clause: [at, endTrim(to)] };
    }
    return null;
  })) ?? first((lex) => (lex.idea.test(s) || lex.idea.test(said) ? { kind: 'idea' } : null))
    ?? (/\?\s*$/.test(s) || /^¿/.test(s) ? { kind: 'question' } : null)
    ?? first((lex) => (lex.question.test(s) ? { kind: 'question' } : null))
    ?? first((lex) => {
      for (const re of lex.task) {
        const m = s.match(re);
        if (m && hasRest(m)) return { kind: 'task', ...clause(m) };
      }
      const word = s.match(/^[\p{L}-]+/u)?.[0]?.toLowerCase();
      // "Llámale", "chiamalo", "liga-lhe": the imperative with its pronoun grown on.
      const bare = word && lex.clitic && word.replace(lex.clitic, '').normalize('NFD').replace(/\p{M}/gu, '');
      const said = (word && lex.imperative.has(word)) || (bare && lex.imperative.has(bare))
        // A note that ends on the verb, as German and Dutch make them ("Milch kaufen"), when no
        // other verb says it is a remark ("Der Maler kommt Freitag streichen").
        || (lex.lastVerb?.test(s) && !lex.finite?.test(s))
        // A note opening on the infinitive: "Comprar pan", "Acheter des piles".
        || (own.size === 1 && own.has(lex) && word && lex.infinitive?.test(word));
      return said ? { kind: 'task', clause: [at, endTrim(to)] } : null;
    })
    ?? first((lex) => (lex.fact.test(s) ? { kind: 'fact' } : null))
    ?? { kind: 'note' };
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
export function makePacket(text, { at = Date.now(), id = newId(), lang } = {}) {
  const language = lang ?? languageOf(String(text ?? '').normalize('NFC'));
  const cleaned = clean(text, language);
  const lexicons = lexiconsFor(language);
  const phraseWords = words(cleaned);
  const leaning = lexicons[0].code === language ? lexicons[0] : leaningTo(phraseWords);
  const own = new Set(leaning ? [leaning] : lexicons);
  // "Ja to załatwię", "bist du morgen zuhause": a promise, or a question of a few words, is
  // worth keeping on one word of its own.
  const alone = (kind) => kind === 'promise' || (kind === 'question' && phraseWords.length >= 3);
  const promiseAlone = () => oneWord(cleaned) && splitSentences(cleaned).some(([a, b]) => alone(analyse(cleaned, a, b, lexicons, own).kind));
  if (!worthKeeping(cleaned) && !promiseAlone()) return null;
  const ref = new Date(at);
  const times = findTimes(cleaned, ref, timeLexicons(language));
  const tags = assignTags(findSpans(cleaned, times));
  const tagged = (a, b) => tagRange(cleaned, tags, a, b);

  const sentences = splitSentences(cleaned).map(([a, b]) => ({ range: [a, b], ...analyse(cleaned, a, b, lexicons, own) }));
  const timeIn = (a, b) => times.find((t) => t.index >= a && t.index < b);
  // A remark that carries a date or time ("Dentist on the 3rd at 10.") is worth knowing.
  // So is one about someone, somewhere or some datum ("Ndlovu & Mahlangu sent the deed.",
  // "The parcel goes to [address 1].").
  const dataIn = (a, b) => tags.some((t) => t.start >= a && t.end <= b);
  // So is one about a holiday ("Met Pasen gaan we naar opa."), a day no date reader knows.
  const holiday = (a, b) => lexicons.some((l) => l.holiday.test(cleaned.slice(a, b)));
  for (const s of sentences) if (s.kind === 'note' && (timeIn(...s.range) || dataIn(...s.range) || holiday(...s.range))) s.kind = 'fact';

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
      // "Wir haben uns für die blaue entschieden": what was decided came before the verb.
      const what = (main.lead ?? '') + (tagged(...main.clause).trim() || tagged(...main.range).trim());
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
  const urgent = lexicons.some((l) => l.urgent.test(whole)), today = lexicons.some((l) => l.soon.test(whole));
  if (category === 'promise' || urgent) importance = 3;
  else if (category === 'task' || category === 'question') importance = today || soon ? 3 : 2;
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
