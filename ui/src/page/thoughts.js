// Joins consecutive "heard" results that belong to one thought, and keeps every text that has
// not yet become a packet in storage, so a restart loses none of it.
import { newId } from '../id.js';

export const SETTLE_MS = 2000; // quiet time after a piece before its thought is complete
export const MAX_WAIT_MS = 5000; // no text waits longer than this from its first piece
const JOIN_GAP_S = 1.5; // stream seconds between two segments of one thought

const CONTINUES = /^(?:and|but|or|so|because|cause|then|which|who|that|to|for|with|about|until|unless|if|when|while|than|as|at|on|in|by|from|of)\b/i;

function continues(prev, piece) {
  const gap = piece.start - (prev.start + prev.duration);
  if (!(gap >= -0.05 && gap <= JOIN_GAP_S)) return false;
  const text = piece.text.trim();
  return !/[.!?]["')]?$/.test(prev.text.trim()) || /^\p{Ll}/u.test(text) || CONTINUES.test(text);
}

// `process(thought)` turns one thought ({id, text, at}) into a packet and settles once it is
// stored; only then does the thought leave storage. `timers` stand in for the page's clock.
export class Thoughts {
  constructor({ storage, process, now = () => Date.now(), timers = globalThis }) {
    this.storage = storage;
    this.process = process;
    this.now = now;
    this.timers = timers;
    this.pieces = [];
    this.inFlight = [];
    this.timer = null;
  }

  // Picks up what an earlier run left: its open pieces become a thought at once, and
  // thoughts that were on their way are processed again (under the same id).
  restore() {
    const saved = this.storage.get('pending', null, (v) => v && Array.isArray(v.pieces) && Array.isArray(v.inFlight));
    if (!saved) return;
    const valid = (p) => p && typeof p.text === 'string' && Number.isFinite(p.at);
    this.pieces = saved.pieces.filter((p) => valid(p) && Number.isFinite(p.start) && Number.isFinite(p.duration));
    this.inFlight = saved.inFlight.filter((t) => valid(t) && typeof t.id === 'string');
    for (const t of this.inFlight) this.run(t);
    this.flush();
  }

  add({ text, start, duration }) {
    if (typeof text !== 'string' || !text.trim()) return;
    const piece = { text: text.trim(), start: Number(start) || 0, duration: Number(duration) || 0, at: this.now() };
    const last = this.pieces[this.pieces.length - 1];
    if (last && !continues(last, piece)) this.flush();
    this.pieces.push(piece);
    this.save();
    this.arm();
  }

  arm() {
    if (this.timer) this.timers.clearTimeout(this.timer);
    const first = this.pieces[0].at, last = this.pieces[this.pieces.length - 1].at;
    const due = Math.min(last + SETTLE_MS, first + MAX_WAIT_MS);
    this.timer = this.timers.setTimeout(() => this.flush(), Math.max(0, due - this.now()));
  }

  flush() {
    if (this.timer) { this.timers.clearTimeout(this.timer); this.timer = null; }
    if (!this.pieces.length) return;
    const thought = { id: newId(), text: this.pieces.map((p) => p.text).join(' '), at: this.pieces[0].at };
    this.pieces = [];
    this.inFlight.push(thought);
    this.save();
    this.run(thought);
  }

  // A thought whose processing fails stays stored, and the next run tries it again.
  async run(thought) {
    try {
      await this.process(thought);
    } catch {
      return;
    }
    this.inFlight = this.inFlight.filter((t) => t !== thought);
    this.save();
  }

  get waiting() {
    return this.pieces.length + this.inFlight.length;
  }

  save() {
    this.storage.set('pending', { pieces: this.pieces, inFlight: this.inFlight });
  }
}
