// What was heard of the owner, newest first, and how many segments of other voices were
// dropped: those are only counted, never shown.
import { $, h, put } from '../dom.js';
import { dayAndTime, seconds } from '../format.js';
import { drawRows } from '../rows.js';
import { droppedText } from '../voice_state.js';

export function drawHeard({ state, now }) {
  // Rows are made again only when the day changes, which changes how their times read.
  const today = new Date(now()).toDateString();
  drawRows($('heard'), state.heard, (item) => {
    const meta = [dayAndTime(item.at, now()), seconds(item.duration), `voice check ${item.gate_ms} ms`, `transcription ${item.asr_ms} ms`];
    return h('li', { class: 'heard-item' },
      h('p', { class: 'heard-text' }, item.text),
      h('p', { class: 'meta' }, meta.join(' · ')));
  }, today);
  put($('heard-empty'), 'hidden', state.heard.length > 0);
  const n = state.rejected;
  put($('rejected'), 'textContent', n ? `${n} ${n === 1 ? 'segment' : 'segments'} from other voices dropped` : '');
  put($('rejected'), 'title', n ? 'What other voices said is never shown or kept.' : '');
  const dropped = droppedText(state.dropped);
  put($('dropped'), 'textContent', dropped);
  put($('dropped'), 'title', dropped ? 'Strict mode keeps nothing it could not tell was yours.' : '');
}
