// What the owner does to the inbox beyond clearing it: delete one packet, search, open
// inbox.md; and quitting pellomar, which asks first while it listens.
import { post } from './bridge.js';
import { confirm } from './confirm.js';
import { announce } from './announce.js';
import { drawPackets } from './panels/inbox.js';
import { drawError } from './panels/error.js';

export async function deletePacket(page, id) {
  if (!(await confirm('Delete this packet?', 'It is deleted from the inbox (inbox.jsonl and inbox.md), and agents no longer see it. This cannot be undone.', 'Delete'))) return;
  post('inbox_delete', { id });
}

// The native side's answer. A packet it did not find is in no file either: the page's copy goes.
export function packetDeleted(page, m) {
  const { state } = page;
  if (typeof m.id !== 'string') return;
  if (m.deleted !== true && typeof m.text === 'string') {
    state.error = { text: m.text, kind: 'other', at: page.now() };
    drawError(page);
    announce('The packet was not deleted.');
    return;
  }
  state.packets = state.packets.filter((p) => p.id !== m.id);
  if (state.search.found) state.search.found.packets = state.search.found.packets.filter((p) => p.id !== m.id);
  page.storage.set('unstored', page.storage.get('unstored', [], Array.isArray).filter((id) => id !== m.id));
  page.save('packets');
  drawPackets(page);
  announce('The packet is deleted.');
}

const SEARCH_PAUSE_MS = 250;
let searchTimer = null;

export function searchInbox(page, query) {
  const { state } = page;
  state.search.query = query;
  drawPackets(page);
  clearTimeout(searchTimer);
  const q = query.trim();
  if (q && state.native) searchTimer = setTimeout(() => post('inbox_search', { q }), SEARCH_PAUSE_MS);
}

export function inboxFound(page, m) {
  if (typeof m.q !== 'string' || !Array.isArray(m.packets)) return;
  page.state.search.found = { query: m.q, packets: m.packets.filter((p) => p && typeof p === 'object') };
  drawPackets(page);
}

export function openInbox() {
  post('open_inbox');
}

export async function quitApp(page) {
  if (page.state.listening && !(await confirm('Quit pellomar?', 'Listening will stop.', 'Quit'))) return;
  post('quit');
}

// Closing the window without a tray to come back from, while listening: the native side asks.
export async function quitAsked() {
  if (await confirm('Quit pellomar?', 'Listening will stop.', 'Quit')) post('quit');
}
