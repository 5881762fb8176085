// The page: what the engine reports, drawn; what the owner says, turned into packets.
import { listen, post } from './bridge.js';
import { createPage } from './state.js';
import { Thoughts } from './thoughts.js';
import { loadPacker, makePacket } from './packets.js';
import { onNativeMessage } from './native.js';
import { resendCancels } from './reminders.js';
import { wireActions } from './actions.js';
import { wireTabs, wireHostKeys } from './tabs.js';
import { watchChrome } from './chrome.js';
import { drawAll } from './panels/all.js';
import { fillServiceForm } from './panels/settings.js';
import { drawVoice } from './panels/voice.js';
import { AGE_REDRAW_MS } from './voice_state.js';

// `storage` is the page's own, kept across restarts; `session` lasts as long as the window.
export function startPage(options) {
  const page = createPage(options);
  page.thoughts = new Thoughts({ storage: page.storage, process: (thought) => makePacket(page, thought), now: page.now });
  listen((m) => onNativeMessage(page, m));
  wireActions(page);
  wireTabs();
  wireHostKeys();
  watchChrome();
  fillServiceForm(page);
  drawAll(page); // this posts the first "chrome", with the title bar as drawn
  post('loaded');
  resendCancels(page);
  setInterval(() => drawVoice(page), AGE_REDRAW_MS); // "Learned 5 minutes ago" ages
  page.thoughts.restore();
  setTimeout(() => loadPacker().catch(() => {}), 0);
  return page;
}
