// Thoughts become packets through the packet maker, packer.js. It (with its language libraries,
// most of the page's script) loads as a second script once the page stands, so the window shows
// and says "loaded" without waiting for it.
import { h } from './dom.js';
import { post } from './bridge.js';
import { KEEP_PACKETS } from './state.js';
import { schedule } from './reminders.js';
import { drawPackets } from './panels/inbox.js';

let packer = null;

export function loadPacker() {
  packer ??= new Promise((resolve, reject) => {
    const script = h('script', { src: 'packer.js' });
    script.addEventListener('load', () => resolve(globalThis.pellomarPacker));
    script.addEventListener('error', () => { packer = null; script.remove(); reject(new Error('packer.js did not load')); });
    document.head.append(script);
  });
  return packer;
}

// One thought to the inbox, and its times to reminders when the owner wants them. Settles once
// the packet is stored; a failure leaves the thought for the next try.
export async function makePacket(page, thought) {
  const { state } = page;
  const { pack } = await loadPacker();
  const made = await pack(thought, state.settings.service);
  if (!made) return;
  const { packet } = made;
  post('inbox_add', { item: packet });
  state.packets = [packet, ...state.packets.filter((p) => p.id !== packet.id)].slice(0, KEEP_PACKETS);
  // A new packet stored may mean the disk has room again.
  retryUnstored(page);
  page.save('packets');
  if (state.settings.remindMe) {
    made.reminders.forEach((r, i) => schedule(page, `${thought.id}-${i + 1}`, r.at, r.body));
  }
  drawPackets(page);
}

const RETRY_MS = 60_000;
let retryTimer = null;

// The native side could not store the packet: it stays in the page's storage, marked, and is
// sent again later.
export function packetFailed(page, m) {
  const { state } = page;
  if (typeof m.id !== 'string' || !state.packets.some((p) => p.id === m.id)) return;
  const unstored = page.storage.get('unstored', [], Array.isArray);
  if (!unstored.includes(m.id)) page.storage.set('unstored', [...unstored, m.id]);
  state.unstoredWhy[m.id] = String(m.text ?? '');
  retryTimer ??= setTimeout(() => { retryTimer = null; retryUnstored(page); }, RETRY_MS);
  drawPackets(page);
}

// The native side's "inbox_stored": no longer marked or sent again.
export function packetStored(page, m) {
  const unstored = page.storage.get('unstored', [], Array.isArray);
  if (typeof m.id !== 'string' || !unstored.includes(m.id)) return;
  page.storage.set('unstored', unstored.filter((id) => id !== m.id));
  delete page.state.unstoredWhy[m.id];
  drawPackets(page);
}

// Sends every packet not yet stored again, oldest first; each stays marked until the native
// side answers that it is stored.
export function retryUnstored(page) {
  const unstored = page.storage.get('unstored', [], Array.isArray);
  if (!unstored.length) return;
  const packets = page.state.packets.filter((p) => unstored.includes(p.id)).reverse();
  // Those no longer kept here cannot be sent again.
  page.storage.set('unstored', packets.map((p) => p.id).reverse());
  for (const packet of packets) post('inbox_add', { item: packet });
}
