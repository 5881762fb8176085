// The title bar's listen button and status line, and the note under the level meter.
import { $ } from '../dom.js';
import { reportChrome } from '../chrome.js';

export function drawListen({ state }) {
  const button = $('listen');
  button.disabled = !state.native;
  button.setAttribute('aria-pressed', String(state.listening));
  button.dataset.state = state.pending ? 'pending' : state.listening ? 'on' : 'off';
  $('listen-label').textContent = state.pending ? (state.listening ? 'Stopping…' : 'Starting…') : state.listening ? 'Listening' : 'Listen';
  let status;
  if (!state.native) status = 'Waiting for pellomar…';
  else if (!state.loaded && !state.enrolled) status = state.error ? 'Not ready' : 'Loading models…';
  else if (state.listening) status = state.enrolled ? 'Keeping only your voice' : 'Learning your voice';
  else status = 'Paused';
  $('status-line').textContent = status;
  $('mic-note').textContent = state.listening
    ? 'Only your voice is kept. Other voices are dropped unread.'
    : 'Listening is off.';
  reportChrome();
}
