// About pellomar: its version, and the parts it is made of with their licences.
import { $, h } from '../dom.js';
import { version as pageVersion } from '../../../package.json';

export const PARTS = [
  ['sherpa-onnx', 'Apache-2.0'],
  ['ONNX Runtime', 'MIT'],
  ['Silero VAD model', 'MIT'],
  ['NeMo TitaNet small model', 'CC-BY-4.0'],
  ['NeMo Parakeet TDT 0.6b v3 model', 'CC-BY-4.0'],
  ['WebKitGTK', 'LGPL-2.1-or-later, BSD-2-Clause'],
  ['GTK', 'LGPL-2.1-or-later'],
  ['libayatana-appindicator', 'LGPL-2.1 or LGPL-3.0'],
  ['libnotify', 'LGPL-2.1-or-later'],
  ['libpulse', 'LGPL-2.1-or-later'],
  ['WebRTC audio processing', 'BSD-3-Clause'],
  ['libsoxr', 'LGPL-2.1-or-later'],
  ['libsndfile', 'LGPL-2.1-or-later'],
  ['ICU', 'Unicode-3.0'],
  ['nlohmann json', 'MIT'],
  ['simdjson', 'Apache-2.0 or MIT'],
  ['compromise', 'MIT'],
  ['chrono-node', 'MIT'],
];

// The native side's version when it gives one, else the page's own.
export const versionText = (native) => `Version ${native || pageVersion}`;

let drawn = false;

export function drawAbout({ state }) {
  $('about-version').textContent = versionText(state.version);
  if (drawn) return;
  drawn = true;
  $('licences').replaceChildren(...PARTS.map(([name, licence]) => h('li', {}, h('span', {}, name), h('span', { class: 'muted' }, licence))));
}
