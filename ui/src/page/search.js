// Searching the inbox: the packets the page holds, filtered as the owner types, and what the
// native side found in the whole inbox, which holds more than the page keeps.

const lower = (v) => String(v ?? '').toLowerCase();

function texts(p) {
  const promises = Array.isArray(p.promises) ? p.promises.map((q) => q?.text) : [];
  const facts = Array.isArray(p.facts) ? p.facts : [];
  return [p.summary, p.raw_clean, p.category, ...facts, ...promises].filter((t) => typeof t === 'string');
}

// Whether the packet's words hold the query, letter case aside.
export function packetMatches(p, query) {
  const q = lower(query).trim();
  return !q || texts(p).some((t) => lower(t).includes(q));
}

// What the inbox list shows: every packet without a query; with one, the matching packets the
// page holds, newest first, then the older ones only the native side found.
export function shownPackets(state) {
  const q = state.search.query.trim();
  if (!q) return state.packets;
  const local = state.packets.filter((p) => packetMatches(p, q));
  const ids = new Set(local.map((p) => p.id));
  const found = state.search.found?.query === q ? state.search.found.packets : [];
  const older = found.filter((p) => p && typeof p.id === 'string' && typeof p.summary === 'string' && !ids.has(p.id) && packetMatches(p, q));
  return [...local, ...older];
}
