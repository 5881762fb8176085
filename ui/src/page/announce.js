// A short sentence for screen readers, said once and cleared after a while.
import { $ } from './dom.js';

let timer = 0;

export function announce(text) {
  $('announce').textContent = text;
  clearTimeout(timer);
  timer = setTimeout(() => { $('announce').textContent = ''; }, 4000);
}
