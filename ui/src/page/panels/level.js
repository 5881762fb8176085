// The level meter, the speech mark and the brand mark, drawn at most once a frame however
// often the level comes.
import { $ } from '../dom.js';
import { levelPercent } from '../format.js';

let frame = 0;

export function drawLevel({ state }) {
  if (frame) return;
  frame = requestAnimationFrame(() => {
    frame = 0;
    const pct = state.listening ? levelPercent(state.level) : 0;
    $('meter-fill').style.transform = `scaleX(${pct / 100})`;
    $('meter').setAttribute('aria-valuenow', String(pct));
    $('meter').dataset.speech = String(state.speech);
    $('speech').dataset.on = String(state.speech);
    $('speech-label').textContent = state.speech ? 'Speech' : 'Quiet';
    $('brand-mark').dataset.state = state.speech ? 'speech' : state.listening ? 'on' : 'off';
  });
}
