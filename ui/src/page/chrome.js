// The title bar as the native side needs it to move the window: its height and the boxes of its
// controls (the holes a press goes through to the page), sent each time they change.
import { $ } from './dom.js';
import { post } from './bridge.js';

let last = '';

export function reportChrome() {
  const bar = $('titlebar');
  const box = bar.getBoundingClientRect();
  const holes = [...bar.querySelectorAll('button, a, input, select, textarea')]
    .map((el) => el.getBoundingClientRect())
    .filter((r) => r.width > 0 && r.height > 0)
    .map((r) => [Math.round(r.x), Math.round(r.y), Math.round(r.width), Math.round(r.height)]);
  const chrome = { height: Math.round(box.bottom), holes };
  const text = JSON.stringify(chrome);
  if (text === last) return;
  last = text;
  post('chrome', chrome);
}

// Sent again whenever the window or the title bar's controls change size.
export function watchChrome() {
  window.addEventListener('resize', () => reportChrome());
  new ResizeObserver(() => reportChrome()).observe($('titlebar'));
  new ResizeObserver(() => reportChrome()).observe($('listen'));
}
