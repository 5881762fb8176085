// What the owner does on the page: each control's handler changes the page's state, tells the
// native side when it must know, and draws what changed.
import { $ } from './dom.js';
import { post } from './bridge.js';
import { newId } from '../id.js';
import { announce } from './announce.js';
import { confirm } from './confirm.js';
import { copy } from './copy.js';
import { schedule, cancelReminder, retryReminder } from './reminders.js';
import { drawListen } from './panels/listen.js';
import { drawVoice } from './panels/voice.js';
import { drawError } from './panels/error.js';
import { drawPackets } from './panels/inbox.js';
import { drawAgents } from './panels/agents.js';
import { drawSettings } from './panels/settings.js';
import { deletePacket, searchInbox, openInbox, quitApp } from './inbox_actions.js';
import { startTeach, closeTeach } from './teach.js';

// An engine that is already where it was asked to be answers nothing: a switch waits this long.
const ANSWER_MS = 5000;

function toggleListening(page) {
  const { state } = page;
  if (!state.native || state.pending) return;
  state.pending = true;
  if (!state.listening && state.error?.kind !== 'models') state.error = null;
  post('listen', { on: !state.listening });
  setTimeout(() => { if (state.pending) { state.pending = false; drawListen(page); } }, ANSWER_MS);
  drawListen(page);
  drawError(page);
}

async function forgetVoice(page) {
  const { state } = page;
  if (!(await confirm('Forget your voice?', 'pellomar deletes what it learned of your voice and learns it again from what it hears next. The inbox stays as it is.', 'Forget my voice'))) return;
  post('reset_voice');
  state.enrolled = false;
  state.justLearned = false;
  state.progress = { seconds: 0 };
  page.saveVoice();
  drawVoice(page);
  announce('Your voice is forgotten.');
}

async function clearInbox(page) {
  if (!(await confirm('Clear the inbox?', 'Every packet is deleted from the inbox, and agents no longer see them. This cannot be undone.', 'Clear inbox'))) return;
  post('inbox_clear');
  page.state.packets = [];
  page.save('packets');
  drawPackets(page);
  announce('The inbox is empty.');
}

function chooseHost(page, id) {
  page.state.host = id;
  page.save('host');
  drawAgents(page);
  $('hosts').querySelector('[aria-checked="true"]').focus();
}

function toggleStrict(page) {
  const { state } = page;
  const strict = state.strict;
  if (!state.native || strict.locked || strict.pending) return;
  // The switch moves when the native side says the engine has switched.
  strict.pending = true;
  post('strict', { on: !strict.on });
  setTimeout(() => { if (strict.pending) { strict.pending = false; drawSettings(page); } }, ANSWER_MS);
  drawSettings(page);
}

function addReminder(page) {
  const when = new Date($('reminder-at').value);
  if (!Number.isFinite(when.getTime())) return;
  const body = $('reminder-body').value.trim() || 'Reminder';
  schedule(page, newId().toUpperCase(), when.toISOString().replace(/\.\d{3}Z$/, 'Z'), body);
  $('reminder-body').value = '';
  announce('Reminder scheduled.');
}

function saveService(page) {
  page.state.settings.service = {
    endpoint: $('service-endpoint').value.trim(),
    model: $('service-model').value.trim(),
    key: $('service-key').value,
    zdr: $('service-zdr').checked,
    on: $('service-on').checked,
  };
  page.saveSettings();
  drawSettings(page);
  announce('Saved.');
}

export function wireActions(page) {
  const on = (id, type, handler) => $(id).addEventListener(type, handler);
  const submit = (id, handler) => on(id, 'submit', (e) => { e.preventDefault(); handler(page); });
  on('listen', 'click', () => toggleListening(page));
  on('error-dismiss', 'click', () => { page.state.error = null; drawError(page); });
  on('forget', 'click', () => forgetVoice(page));
  on('clear-inbox', 'click', () => clearInbox(page));
  document.addEventListener('click', (e) => {
    const button = e.target.closest('button.copy');
    if (button) copy(button);
  });
  on('hosts', 'click', (e) => {
    const button = e.target.closest('[data-host]');
    if (button) chooseHost(page, button.dataset.host);
  });
  on('reminders', 'click', (e) => {
    const retry = e.target.closest('[data-retry]');
    if (retry) { retryReminder(page, retry.dataset.retry); return; }
    const button = e.target.closest('[data-reminder]');
    if (button) cancelReminder(page, button.dataset.reminder);
  });
  on('remind', 'click', () => {
    const { settings } = page.state;
    settings.remindMe = !settings.remindMe;
    page.saveSettings();
    drawSettings(page);
  });
  on('window-close', 'click', () => post('close'));
  on('quit', 'click', () => quitApp(page));
  on('open-inbox', 'click', () => openInbox());
  on('inbox-search', 'input', (e) => searchInbox(page, e.target.value));
  on('packets', 'click', (e) => {
    const button = e.target.closest('[data-delete]');
    if (button) deletePacket(page, button.dataset.delete);
  });
  on('autostart', 'click', () => {
    const { state } = page;
    if (state.demo) return;
    state.autostart = !state.autostart;
    post('autostart', { on: state.autostart });
    drawSettings(page);
  });
  on('strict', 'click', () => toggleStrict(page));
  // The native side keeps the choice for the next start and answers with what it kept.
  on('low-latency', 'click', () => {
    const low = page.state.lowLatency;
    if (page.state.native && !low.locked) post('lowLatency', { on: !low.on });
  });
  on('teach', 'click', () => startTeach(page));
  on('teach-retry', 'click', () => startTeach(page));
  on('teach-cancel', 'click', () => closeTeach(page));
  submit('add-reminder', addReminder);
  submit('service', saveService);
}
