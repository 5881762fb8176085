// The agents tab: who has read the inbox, how to connect a host to pellomar-mcp, and the
// owner-only microphone.
import { $, h, setPath } from '../dom.js';
import { agentConfigs, micInstall } from '../hints.js';

function drawHosts({ state }) {
  const path = state.paths.mcp;
  setPath($('mcp-path'), path || 'Shown once pellomar has started.');
  $('copy-mcp').disabled = !path;
  // The demo's server must read the demo's inbox, never the owner's.
  const configs = agentConfigs(path || 'pellomar-mcp', state.demo ? { XDG_DATA_HOME: state.demo.dataHome } : null);
  $('agents-demo').hidden = !state.demo;
  const chosen = configs.find((c) => c.id === state.host) ?? configs[0];
  // A press on one is an action (actions.js): each says which host it is.
  $('hosts').replaceChildren(...configs.map((c) => h('button', {
    type: 'button', role: 'radio', 'aria-checked': String(c === chosen), tabindex: c === chosen ? '0' : '-1', 'data-host': c.id,
  }, c.name)));
  $('host-where').textContent = chosen.where;
  $('host-config').textContent = chosen.text;
  $('copy-config').disabled = !path;
}

function drawMicrophone({ state }) {
  const installed = state.paths.micInstalled;
  // Installed, but the audio server loads it only when it starts again.
  const pending = !installed && state.paths.micPending;
  $('mic-badge').textContent = installed ? 'Installed' : pending ? 'Restart needed' : 'Not installed';
  $('mic-badge').dataset.tone = installed ? 'ok' : 'off';
  if (pending) {
    $('mic-text').textContent = 'Installed: the device appears once the audio server restarts. Run this command (or log out and in again), then choose “pellomar Microphone” as the microphone in the program that should hear only you.';
    $('mic-install-row').hidden = !state.paths.micRestart;
    $('mic-install').textContent = state.paths.micRestart;
    return;
  }
  $('mic-text').textContent = installed
    ? 'Other programs can hear only your voice: choose “pellomar Microphone” as the microphone in the program (a call, a recorder, a dictation tool). A program that always records the default input can be moved to it in the Recording tab of the volume control (pavucontrol). It carries your voice while pellomar listens, once your voice is learned: until then it is silent, as nothing is known to be you.'
    : state.paths.micDriver
      ? 'Install the device once with this command (it restarts the audio server), then choose “pellomar Microphone” as the microphone in the program that should hear only you.'
      : 'The owner-only microphone is not available yet.';
  $('mic-install-row').hidden = installed || !state.paths.micDriver;
  $('mic-install').textContent = state.paths.micDriver ? micInstall(state.paths.micDriver) : '';
}

export function drawAgents(page) {
  const { state } = page;
  $('agents').replaceChildren(...state.agents.map((a) => h('li', { class: 'chip' }, a || '(unnamed)')));
  $('agents-empty').hidden = state.agents.length > 0;
  drawHosts(page);
  drawMicrophone(page);
}
