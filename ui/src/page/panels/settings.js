// The settings tab's switches and the optional service's status; the service form is filled
// once, from what was kept.
import { $ } from '../dom.js';
import { serviceReady } from '../../packer/service-ready.js';

export function drawSettings({ state }) {
  const s = state.settings;
  $('remind').setAttribute('aria-checked', String(s.remindMe));
  $('autostart').setAttribute('aria-checked', String(state.autostart));
  $('autostart').disabled = !state.native || !!state.demo;
  $('autostart-demo').hidden = !state.demo;
  const strict = state.strict;
  $('strict').setAttribute('aria-checked', String(strict.on));
  $('strict').disabled = !state.native || strict.locked || strict.pending;
  $('strict-locked').hidden = !strict.locked;
  const low = state.lowLatency;
  $('low-latency').setAttribute('aria-checked', String(low.on));
  $('low-latency').disabled = !state.native || low.locked;
  $('low-latency-locked').hidden = !low.locked;
  $('low-latency-next').hidden = low.locked || low.on === low.running;
  const svc = s.service;
  $('service-status').textContent = serviceReady(svc)
    ? `In use${svc.zdr ? ', zero data retention' : ''}.`
    : 'Off: packets are made on this computer only.';
}

export function fillServiceForm({ state }) {
  const svc = state.settings.service;
  $('service-endpoint').value = svc.endpoint;
  $('service-model').value = svc.model;
  $('service-key').value = svc.key;
  $('service-zdr').checked = svc.zdr;
  $('service-on').checked = svc.on;
}
