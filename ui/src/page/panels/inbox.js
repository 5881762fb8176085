// The inbox: the packets made so far, newest first, and where inbox.md lies.
import { $, h, setPath } from '../dom.js';
import { dayAndTime, whenText, IMPORTANCE } from '../format.js';
import { shownPackets } from '../search.js';
import { drawRows } from '../rows.js';
import { tagPattern } from '../../tag-kinds.js';

// Tags drawn as small labels, so a packet reads as text with holes where the data was.
function withTags(text) {
  const parts = String(text ?? '').split(new RegExp(`(${tagPattern().source})`));
  return parts.map((part, i) => (i % 2 ? h('span', { class: 'tag' }, part) : part));
}

function packetItem(p, now, unstored) {
  const ts = Date.parse(p.ts);
  const promises = Array.isArray(p.promises) ? p.promises : [];
  const facts = Array.isArray(p.facts) ? p.facts : [];
  const shownFacts = facts.filter((f) => f !== p.summary);
  return h('li', { class: 'packet', 'data-importance': String(p.importance) },
    h('div', { class: 'packet-head' },
      h('span', { class: 'category', 'data-category': p.category }, p.category),
      h('span', { class: 'importance' }, IMPORTANCE[p.importance] ?? ''),
      h('span', { class: 'meta push' }, Number.isFinite(ts) ? dayAndTime(ts, now()) : ''),
      h('button', { type: 'button', class: 'icon-button delete', 'data-delete': p.id, 'aria-label': 'Delete this packet', title: 'Delete' }, '×')),
    h('p', { class: 'summary' }, withTags(p.summary)),
    promises.length ? h('ul', { class: 'promises', 'aria-label': 'Promises' }, promises.map((q) =>
      h('li', {}, h('span', {}, withTags(q.text)), q.when ? h('span', { class: 'when' }, whenText(q.when)) : null))) : null,
    shownFacts.length ? h('ul', { class: 'facts', 'aria-label': 'Facts' }, shownFacts.map((f) => h('li', {}, withTags(f)))) : null,
    p.channel === 'zdr' ? h('p', { class: 'meta' }, 'Improved by your zero-data-retention service') : null,
    unstored ? h('p', { class: 'meta unstored', role: 'status' }, `Not stored yet${unstored.why ? `: ${unstored.why}` : ''}. It is kept here and sent again.`) : null);
}

export function drawPackets({ state, now, storage }) {
  const unstored = new Set(storage?.get('unstored', [], Array.isArray) ?? []);
  const mark = (p) => (unstored.has(p.id) ? { why: state.unstoredWhy?.[p.id] } : null);
  const q = state.search.query.trim();
  // A search or a packet's stored state changes seldom: the rows are made anew then.
  const epoch = [new Date(now()).toDateString(), q, ...unstored, ...Object.values(state.unstoredWhy ?? {})].join('\n');
  const shown = shownPackets(state);
  drawRows($('packets'), shown, (p) => packetItem(p, now, mark(p)), epoch);
  const n = state.packets.length;
  $('packets-empty').hidden = n > 0;
  $('search-note').hidden = !q;
  $('search-note').textContent = shown.length ? `${shown.length} found` : `Nothing found for “${q}”.`;
  $('clear-inbox').disabled = n === 0 || !state.native;
  $('inbox-count').textContent = n ? String(n) : '';
  $('inbox-path-row').hidden = !state.paths.inbox;
  $('open-inbox').disabled = !state.native;
  setPath($('inbox-path'), state.paths.inbox);
}
