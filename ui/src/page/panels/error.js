// The last error: its hint's title with the error's own text below it, or the text alone
// when its kind has no hint.
import { $ } from '../dom.js';
import { hintFor } from '../hints.js';

export function drawError({ state }) {
  const box = $('error');
  if (!state.error) { box.hidden = true; return; }
  box.hidden = false;
  // Its cause is gone only when the models load.
  $('error-dismiss').hidden = state.error.kind === 'models';
  const hint = hintFor(state.error.kind, state.paths);
  $('error-text').textContent = hint?.title ?? state.error.text;
  $('error-detail').hidden = !hint?.title;
  $('error-detail').textContent = state.error.text;
  $('error-hint').hidden = !hint;
  $('error-hint').textContent = hint?.text ?? '';
  $('error-command-row').hidden = !hint?.command;
  $('error-command').textContent = hint?.command ?? '';
}
