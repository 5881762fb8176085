// The optional service the owner may set up: an OpenAI-compatible chat endpoint that rewrites
// the summary, facts and promises of a packet that is already tagged. It never sees a name,
// address or number, and whatever it answers is checked before it replaces the local texts.
import { TAG_PATTERN, findSpans, hasLooseDigits } from './tagger.js';
import { makePacket } from './packet.js';
import { serviceReady } from './service-ready.js';
import { languageOf } from './language.js';
import { loadWords } from './known-words.js';
import { loadPlaces } from './places.js';
import { loadNames } from './names.js';
import { loadBrands } from './brands.js';

export const SERVICE_TIMEOUT_MS = 8000;
// How long a packet waits for its language's word list and the town names on their first
// fetch; a packet made without them is cleaned more strictly, never less.
export const DATA_WAIT_MS = 1500;

const INSTRUCTIONS = `You clean up voice notes for a personal inbox that AI agents read.
You get one note as JSON. Tags such as [person 1] or [time 2] stand for data you must not try to guess; copy them exactly as they are, never invent new ones, and write no names, figures or number words.
Answer with one JSON object and nothing else: {"summary": string, "facts": [string], "promises": [{"text": string, "when": string}]}.
summary: one short sentence that says what matters, in the third person for the owner ("Promised to ...", "To do: ...").
facts: short standalone facts worth keeping (may be empty).
promises: what the owner committed to do; "when" must be one of the values listed in "times", or "" when none fits.`;

export function chatUrl(endpoint) {
  const base = endpoint.trim().replace(/\/+$/, '');
  return /\/chat\/completions$/.test(base) ? base : `${base}/chat/completions`;
}

function firstObject(content) {
  const text = String(content).replace(/^```(?:json)?\s*|```\s*$/g, '');
  const start = text.indexOf('{'), end = text.lastIndexOf('}');
  if (start < 0 || end < start) return null;
  try { return JSON.parse(text.slice(start, end + 1)); } catch { return null; }
}

// A text is acceptable when it uses only the packet's own tags and holds no figure, name,
// place or other data that the tagger would have replaced.
function clean(text, allowed) {
  if (typeof text !== 'string') return null;
  const s = text.replace(/\s+/g, ' ').trim();
  if (!s || s.length > 400) return null;
  const tags = s.match(TAG_PATTERN) ?? [];
  if (tags.some((t) => !allowed.has(t)) || /\[[^\]]*\d[^\]]*\]/.test(s.replace(TAG_PATTERN, ''))) return null;
  if (hasLooseDigits(s)) return null;
  if (findSpans(s.replace(TAG_PATTERN, 'them')).length) return null;
  return s;
}

// The improved packet, or null when the service is not set up, fails, times out or answers
// something that cannot be trusted; the caller then keeps the local packet.
export async function improve(packet, times, service, { fetch = globalThis.fetch, timeoutMs = SERVICE_TIMEOUT_MS } = {}) {
  if (!serviceReady(service) || typeof fetch !== 'function') return null;
  const controller = new AbortController();
  const timer = setTimeout(() => controller.abort(), timeoutMs);
  try {
    const note = {
      text: packet.raw_clean,
      category: packet.category,
      summary: packet.summary,
      facts: packet.facts,
      promises: packet.promises,
      times: [...new Set(times.map((t) => t.when))],
    };
    const headers = { 'Content-Type': 'application/json' };
    if (service.key) headers.Authorization = `Bearer ${service.key}`;
    const response = await fetch(chatUrl(service.endpoint), {
      method: 'POST',
      headers,
      signal: controller.signal,
      body: JSON.stringify({
        model: service.model,
        temperature: 0,
        messages: [
          { role: 'system', content: INSTRUCTIONS },
          { role: 'user', content: JSON.stringify(note) },
        ],
      }),
    });
    if (!response.ok) return null;
    const body = await response.json();
    const answer = firstObject(body?.choices?.[0]?.message?.content ?? '');
    if (!answer || typeof answer !== 'object') return null;

    const allowed = new Set(packet.raw_clean.match(TAG_PATTERN) ?? []);
    const whens = new Set(note.times);
    const summary = clean(answer.summary, allowed);
    if (!summary) return null;
    const facts = Array.isArray(answer.facts) ? answer.facts.slice(0, 12).map((f) => clean(f, allowed)) : [];
    if (facts.includes(null)) return null;
    const promises = [];
    for (const p of Array.isArray(answer.promises) ? answer.promises.slice(0, 12) : []) {
      const text = clean(p?.text, allowed);
      if (!text) return null;
      promises.push({ text, when: typeof p.when === 'string' && whens.has(p.when) ? p.when : '' });
    }
    return { ...packet, summary, facts, promises, channel: service.zdr ? 'zdr' : 'standard' };
  } catch {
    return null;
  } finally {
    clearTimeout(timer);
  }
}

// One thought to its packet: made here, then improved by the service when one is set up. A
// service that fails leaves the local packet, so nothing the owner said is lost.
export async function pack(thought, service, options) {
  let timer;
  await Promise.race([
    Promise.all([loadWords(languageOf(String(thought.text ?? '').normalize('NFC'))), loadPlaces(), loadNames(), loadBrands()]),
    new Promise((ok) => { timer = setTimeout(ok, options?.dataWaitMs ?? DATA_WAIT_MS); }),
  ]);
  clearTimeout(timer);
  const made = makePacket(thought.text, { at: thought.at, id: thought.id });
  if (!made) return null;
  const better = serviceReady(service) ? await improve(made.packet, made.times, service, options) : null;
  return { packet: better ?? made.packet, reminders: made.reminders };
}
