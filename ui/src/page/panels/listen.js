// The title bar's listen button and status line, and the note under the level meter.
import { $ } from '../dom.js';
import { reportChrome } from '../chrome.js';
import { voicePhase } from '../voice_state.js';

export function drawListen({ state }) {
  const button = $('listen');
  // Without models listening cannot work; the error above says why.
  const noModels = state.error?.kind === 'models';
  button.disabled = !state.native || noModels;
  button.title = noModels ? 'Listening needs the speech models' : '';
  button.setAttribute('aria-pressed', String(state.listening));
  button.dataset.state = state.pending ? 'pending' : state.listening ? 'on' : 'off';
  $('listen-label').textContent = state.pending ? (state.listening ? 'Stopping…' : 'Starting…') : state.listening ? 'Listening' : 'Listen';
  let status;
  if (!state.native) status = 'Waiting for pellomar…';
  else if (!state.loaded && !state.enrolled) status = state.error ? 'Not ready' : 'Loading models…';
  else if (state.listening) status = voicePhase(state) === 'learned' ? 'Keeping only your voice' : 'Learning your voice';
  else if (state.demo) status = 'Demo';
  else status = 'Paused';
  $('status-line').textContent = status;
  $('mic-note').textContent = state.listening
    ? 'Only your voice is kept. Other voices are dropped unread.'
    : noModels ? 'Listening needs the speech models, which are missing.'
      : state.demo ? 'In the demo a sample conversation stands in for the microphone.' : 'Listening is off.';
  reportChrome();
}
