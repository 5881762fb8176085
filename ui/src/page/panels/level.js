// The level meter, the speech mark and the brand mark. The meter moves by a transform alone,
// and the rest is touched only when it changes: each change costs the web process a style
// pass and a repaint. Drawn as each message comes, never through an animation frame: the
// native side already sends levels at the meter's pace, and a frame asked for ten times a
// second keeps the display's refresh ticking in both processes for nothing.
import { $ } from '../dom.js';
import { levelPercent } from '../format.js';

const last = new WeakMap(); // element -> what each of its parts last got

function put(el, part, value, set) {
  let seen = last.get(el);
  if (!seen) last.set(el, (seen = {}));
  if (seen[part] === value) return;
  seen[part] = value;
  set(el, value);
}

export function drawLevel({ state }) {
  const pct = state.listening ? levelPercent(state.level) : 0;
  put($('meter-fill'), 'transform', `scaleX(${pct / 100})`, (el, v) => { el.style.transform = v; });
  put($('meter'), 'value', String(pct), (el, v) => el.setAttribute('aria-valuenow', v));
  put($('meter'), 'speech', String(state.speech), (el, v) => { el.dataset.speech = v; });
  put($('speech'), 'on', String(state.speech), (el, v) => { el.dataset.on = v; });
  put($('speech-label'), 'text', state.speech ? 'Speech' : 'Quiet', (el, v) => { el.textContent = v; });
  const mark = state.speech ? 'speech' : state.listening ? 'on' : 'off';
  put($('brand-mark'), 'state', mark, (el, v) => { el.dataset.state = v; });
}
