// The title bar's listen button and status line, and the note under the level meter.
import { $, put } from '../dom.js';
import { reportChrome } from '../chrome.js';
import { voicePhase } from '../voice_state.js';

let measured = false;

export function drawListen({ state }) {
  const button = $('listen');
  // Without models listening cannot work; the error above says why.
  const noModels = state.error?.kind === 'models';
  let changed = put(button, 'disabled', !state.native || noModels);
  changed = put(button, 'title', noModels ? 'Listening needs the speech models' : '') || changed;
  button.setAttribute('aria-pressed', String(state.listening));
  button.dataset.state = state.pending ? 'pending' : state.listening ? 'on' : 'off';
  const label = state.pending ? (state.listening ? 'Stopping…' : 'Starting…') : state.listening ? 'Listening' : 'Listen';
  changed = put($('listen-label'), 'textContent', label) || changed;
  let status;
  if (!state.native) status = 'Waiting for pellomar…';
  else if (!state.loaded && !state.enrolled) status = state.error ? 'Not ready' : 'Loading models…';
  else if (state.listening) status = voicePhase(state) === 'learned' ? 'Keeping only your voice' : 'Learning your voice';
  else if (state.demo) status = 'Demo';
  else status = 'Paused';
  changed = put($('status-line'), 'textContent', status) || changed;
  put($('mic-note'), 'textContent', state.listening
    ? 'Only your voice is kept. Other voices are dropped unread.'
    : noModels ? 'Listening needs the speech models, which are missing.'
      : state.demo ? 'In the demo a sample conversation stands in for the microphone.' : 'Listening is off.');
  // Measuring the title bar forces a layout: only at the first drawing and when something in
  // it changed.
  if (changed || !measured) reportChrome();
  measured = true;
}
