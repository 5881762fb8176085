// The demo's banner: the demo says it is one.
import { $ } from '../dom.js';

export function drawDemo({ state }) {
  $('demo-banner').hidden = !state.demo;
}
