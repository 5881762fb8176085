// The page: what the engine reports, drawn; what the owner says, turned into packets.
import { post, listen } from './bridge.js';
import { createStorage, readSettings, serviceReady } from './state/storage.js';
import { Thoughts } from './state/thoughts.js';
import { newId } from './id.js';
import { hintFor, agentConfigs, micInstall } from './hints.js';
import { levelPercent, dayAndTime, whenText, seconds, IMPORTANCE } from './format.js';

const KEEP_HEARD = 50;
const KEEP_PACKETS = 200;
const KEEP_FIRED = 20;

const $ = (id) => document.getElementById(id);
function h(tag, attrs = {}, ...children) {
  const el = document.createElement(tag);
  for (const [k, v] of Object.entries(attrs)) {
    if (v == null || v === false) continue;
    if (k === 'class') el.className = v;
    else if (k.startsWith('on')) el.addEventListener(k.slice(2), v);
    else el.setAttribute(k, v === true ? '' : v);
  }
  for (const c of children.flat()) if (c != null && c !== false) el.append(c);
  return el;
}
const isArray = (v) => Array.isArray(v);

// The packet maker (its language libraries are most of the page's script) loads as a second
// script once the page stands, so the window shows and says "loaded" without waiting for it.
let packer = null;
function loadPacker() {
  packer ??= new Promise((resolve, reject) => {
    const script = h('script', { src: 'packer.js' });
    script.addEventListener('load', () => resolve(globalThis.pellomarPacker));
    script.addEventListener('error', () => { packer = null; script.remove(); reject(new Error('packer.js did not load')); });
    document.head.append(script);
  });
  return packer;
}

// Tags drawn as small labels, so a packet reads as text with holes where the data was.
function withTags(text) {
  const parts = String(text ?? '').split(/(\[(?:person|place|address|phone|email|card|account|amount|number|time|date) \d+\])/);
  return parts.map((part, i) => (i % 2 ? h('span', { class: 'tag' }, part) : part));
}

// A long path may break after each slash rather than anywhere.
function setPath(el, path) {
  el.replaceChildren(...String(path).split(/(?<=\/)/).flatMap((piece, i) => (i ? [h('wbr'), piece] : [piece])));
}

export function startPage({ storage = createStorage(), session = createStorage(globalThis.sessionStorage), now = () => Date.now() } = {}) {
  // What the engine said of the models and the voice lasts as long as the window: a reload of
  // the page gets no new "ready", a restart of the app does.
  const voice = session.get('voice', {}, (v) => v && typeof v === 'object');
  const state = {
    native: false,
    platform: '',
    listening: false,
    pending: false, // listen asked for, no answer yet
    loaded: voice.loaded === true, // models loaded ("ready" seen)
    enrolled: false,
    strict: { on: false, locked: false, pending: false }, // as the native side reports it
    progress: voice.progress && Number.isFinite(voice.progress.seconds) ? voice.progress : null, // {seconds, needed}
    justLearned: false,
    windows: null,
    level: 0,
    speech: false,
    error: null,
    agents: [],
    paths: { mcp: '', inbox: '', micDriver: '', fetchModels: '', micInstalled: false },
    host: storage.get('host', 'json', (v) => typeof v === 'string'),
    heard: storage.get('heard', [], isArray).filter((x) => x && typeof x.text === 'string' && Number.isFinite(x.at)),
    rejected: storage.get('rejected', 0, Number.isInteger),
    packets: storage.get('packets', [], isArray).filter((p) => p && typeof p.id === 'string' && typeof p.summary === 'string'),
    reminders: storage.get('reminders', [], isArray).filter((r) => r && typeof r.id === 'string' && typeof r.at === 'string'),
    settings: readSettings(storage),
  };
  const save = (key) => storage.set(key, state[key]);
  const saveVoice = () => session.set('voice', { loaded: state.loaded, progress: state.progress });

  // ---- Packets ------------------------------------------------------------------------------
  async function processThought(thought) {
    const { pack } = await loadPacker();
    const made = await pack(thought, state.settings.service);
    if (!made) return;
    const { packet } = made;
    post('inbox_add', { item: packet });
    state.packets = [packet, ...state.packets.filter((p) => p.id !== packet.id)].slice(0, KEEP_PACKETS);
    save('packets');
    if (state.settings.remindMe) {
      made.reminders.forEach((r, i) => schedule(`${thought.id}-${i + 1}`, r.at, r.body));
    }
    drawPackets();
  }
  const thoughts = new Thoughts({ storage, process: processThought, now });

  function schedule(id, at, body) {
    post('schedule', { id, at, body });
    state.reminders = [...state.reminders.filter((r) => r.id !== id), { id, at, body, state: 'scheduled' }];
    save('reminders');
    drawReminders();
  }

  // ---- Messages from the native side ------------------------------------------------------
  const handlers = {
    native(m) {
      state.native = true;
      state.platform = String(m.platform ?? '');
      state.listening = m.listening === true;
      state.pending = false;
      if (typeof m.enrolled === 'boolean') state.enrolled = m.enrolled;
      state.strict = { on: m.strict === true, locked: m.strictLocked === true, pending: false };
      if (isArray(m.agents)) state.agents = m.agents.filter((a) => typeof a === 'string');
      const p = m.paths && typeof m.paths === 'object' ? m.paths : {};
      state.paths = {
        mcp: typeof p.mcp === 'string' ? p.mcp : '',
        inbox: typeof p.inbox === 'string' ? p.inbox : '',
        micDriver: typeof p.micDriver === 'string' ? p.micDriver : '',
        fetchModels: typeof p.fetchModels === 'string' ? p.fetchModels : '',
        micInstalled: p.micInstalled === true,
      };
      document.documentElement.dataset.platform = state.platform;
      drawAll();
    },
    level(m) {
      state.level = Number(m.rms) || 0;
      drawLevel();
    },
    speech(m) {
      state.speech = m.on === true;
      drawLevel();
    },
    heard(m) {
      const item = heardItem(m);
      if (!item.text.trim()) return;
      state.heard = [item, ...state.heard].slice(0, KEEP_HEARD);
      save('heard');
      thoughts.add(item);
      drawHeard();
    },
    rejected() {
      // Only counted: what other voices said is neither shown nor kept.
      state.rejected += 1;
      save('rejected');
      drawHeard();
    },
    enroll_progress(m) {
      state.loaded = true;
      state.enrolled = false;
      state.progress = { seconds: Number(m.seconds) || 0, needed: Number(m.needed) || 20 };
      saveVoice();
      drawVoice();
    },
    enrolled(m) {
      state.loaded = true;
      state.enrolled = true;
      state.justLearned = true;
      state.windows = Number.isFinite(m.windows) ? m.windows : null;
      saveVoice();
      drawVoice();
      announce('Your voice is learned.');
    },
    ready(m) {
      state.loaded = true;
      state.enrolled = m.enrolled === true;
      if (!state.enrolled) state.progress = { seconds: Number(m.learned) || 0, needed: state.progress?.needed ?? 20 };
      if (state.error && /model/i.test(state.error.text)) state.error = null;
      saveVoice();
      drawAll();
    },
    listening(m) {
      state.listening = m.on === true;
      state.pending = false;
      if (!state.listening) { state.level = 0; state.speech = false; }
      drawListen();
      drawLevel();
    },
    error(m) {
      state.error = { text: String(m.text ?? ''), at: now() };
      state.pending = false;
      if (/^open at login: /i.test(state.error.text)) {
        state.settings.openAtLogin = !state.settings.openAtLogin;
        storage.set('settings', state.settings);
        drawSettings();
      }
      drawError();
      drawListen();
    },
    strict(m) {
      state.strict = { on: m.on === true, locked: m.locked === true, pending: false };
      drawSettings();
    },
    agents(m) {
      if (isArray(m.names)) state.agents = m.names.filter((a) => typeof a === 'string');
      drawAgents();
    },
    reminder_fired(m) {
      const id = String(m.id ?? '');
      const known = state.reminders.find((r) => r.id === id);
      const fired = { id, at: known?.at ?? '', body: typeof m.body === 'string' ? m.body : known?.body ?? '', state: 'fired', firedAt: now() };
      const firedOnes = [fired, ...state.reminders.filter((r) => r.state === 'fired' && r.id !== id)].slice(0, KEEP_FIRED);
      state.reminders = [...state.reminders.filter((r) => r.state === 'scheduled' && r.id !== id), ...firedOnes];
      save('reminders');
      drawReminders();
    },
  };

  function heardItem(m) {
    const item = {
      text: String(m.text ?? ''),
      start: Number(m.start) || 0,
      duration: Number(m.duration) || 0,
      gate_ms: Number(m.gate_ms) || 0,
      asr_ms: Number(m.asr_ms) || 0,
      at: now(),
    };
    if (Number.isFinite(m.score)) item.score = m.score;
    return item;
  }

  // ---- Drawing -----------------------------------------------------------------------------
  function drawListen() {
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

  let levelFrame = 0;
  function drawLevel() {
    if (levelFrame) return;
    levelFrame = requestAnimationFrame(() => {
      levelFrame = 0;
      const pct = state.listening ? levelPercent(state.level) : 0;
      $('meter-fill').style.transform = `scaleX(${pct / 100})`;
      $('meter').setAttribute('aria-valuenow', String(pct));
      $('meter').dataset.speech = String(state.speech);
      $('speech').dataset.on = String(state.speech);
      $('speech-label').textContent = state.speech ? 'Speech' : 'Quiet';
      $('brand-mark').dataset.state = state.speech ? 'speech' : state.listening ? 'on' : 'off';
    });
  }

  function drawVoice() {
    const text = $('voice-text'), badge = $('voice-badge'), bar = $('voice-progress'), forget = $('forget');
    $('voice-card').dataset.learned = String(state.enrolled && state.justLearned);
    if (state.enrolled) {
      text.textContent = state.justLearned
        ? 'Learned just now. From here on only your voice is kept.'
        : 'Learned, and still adapting to your voice as you speak.';
      badge.textContent = 'Learned';
      badge.dataset.tone = 'ok';
      bar.hidden = true;
      forget.hidden = false;
    } else if (state.loaded || state.progress) {
      const { seconds: s = 0, needed = 20 } = state.progress ?? {};
      const pct = Math.round(Math.min(1, s / (needed || 20)) * 100);
      text.textContent = s > 0
        ? `Learning your voice: ${Math.min(s, needed).toFixed(0)} of ${needed.toFixed(0)} seconds. Just talk as usual.`
        : `pellomar learns your voice from the first ${needed.toFixed(0)} seconds you speak. No set-up needed: just talk.`;
      badge.textContent = 'Learning';
      badge.dataset.tone = 'busy';
      bar.hidden = false;
      bar.setAttribute('aria-valuenow', String(pct));
      $('voice-progress-fill').style.transform = `scaleX(${pct / 100})`;
      forget.hidden = s <= 0;
    } else {
      text.textContent = state.error ? 'The speech models are not loaded.' : 'Loading the speech models…';
      badge.textContent = '';
      bar.hidden = true;
      forget.hidden = true;
    }
  }

  function drawHeard() {
    const list = $('heard');
    list.replaceChildren(...state.heard.map((item) => {
      const meta = [dayAndTime(item.at, now()), seconds(item.duration), `voice check ${item.gate_ms} ms`, `transcription ${item.asr_ms} ms`];
      return h('li', { class: 'heard-item' },
        h('p', { class: 'heard-text' }, item.text),
        h('p', { class: 'meta' }, meta.join(' · ')));
    }));
    $('heard-empty').hidden = state.heard.length > 0;
    const n = state.rejected;
    $('rejected').textContent = n ? `${n} ${n === 1 ? 'segment' : 'segments'} from other voices dropped` : '';
    $('rejected').title = n ? 'What other voices said is never shown or kept.' : '';
  }

  function drawError() {
    const box = $('error');
    if (!state.error) { box.hidden = true; return; }
    box.hidden = false;
    const hint = hintFor(state.error.text, state.paths);
    $('error-text').textContent = hint?.title ?? state.error.text;
    $('error-detail').hidden = !hint?.title;
    $('error-detail').textContent = state.error.text;
    $('error-hint').hidden = !hint;
    $('error-hint').textContent = hint?.text ?? '';
    $('error-command-row').hidden = !hint?.command;
    $('error-command').textContent = hint?.command ?? '';
  }

  function drawPackets() {
    const list = $('packets');
    list.replaceChildren(...state.packets.map((p) => {
      const ts = Date.parse(p.ts);
      const promises = isArray(p.promises) ? p.promises : [];
      const facts = isArray(p.facts) ? p.facts : [];
      const shownFacts = facts.filter((f) => f !== p.summary);
      return h('li', { class: 'packet', 'data-importance': String(p.importance) },
        h('div', { class: 'packet-head' },
          h('span', { class: 'category', 'data-category': p.category }, p.category),
          h('span', { class: 'importance' }, IMPORTANCE[p.importance] ?? ''),
          h('span', { class: 'meta push' }, Number.isFinite(ts) ? dayAndTime(ts, now()) : '')),
        h('p', { class: 'summary' }, withTags(p.summary)),
        promises.length ? h('ul', { class: 'promises', 'aria-label': 'Promises' }, promises.map((q) =>
          h('li', {}, h('span', {}, withTags(q.text)), q.when ? h('span', { class: 'when' }, whenText(q.when)) : null))) : null,
        shownFacts.length ? h('ul', { class: 'facts', 'aria-label': 'Facts' }, shownFacts.map((f) => h('li', {}, withTags(f)))) : null,
        p.channel === 'zdr' ? h('p', { class: 'meta' }, 'Improved by your zero-data-retention service') : null);
    }));
    const n = state.packets.length;
    $('packets-empty').hidden = n > 0;
    $('clear-inbox').disabled = n === 0 || !state.native;
    $('inbox-count').textContent = n ? String(n) : '';
    $('inbox-path-row').hidden = !state.paths.inbox;
    setPath($('inbox-path'), state.paths.inbox);
  }

  function drawAgents() {
    $('agents').replaceChildren(...state.agents.map((a) => h('li', { class: 'chip' }, a || '(unnamed)')));
    $('agents-empty').hidden = state.agents.length > 0;
    const path = state.paths.mcp;
    setPath($('mcp-path'), path || 'Shown once pellomar has started.');
    $('copy-mcp').disabled = !path;
    const configs = agentConfigs(path || 'pellomar-mcp');
    const chosen = configs.find((c) => c.id === state.host) ?? configs[0];
    $('hosts').replaceChildren(...configs.map((c) => h('button', {
      type: 'button', role: 'radio', 'aria-checked': String(c === chosen), tabindex: c === chosen ? '0' : '-1', 'data-host': c.id,
      onclick: () => { state.host = c.id; save('host'); drawAgents(); $('hosts').querySelector('[aria-checked="true"]').focus(); },
    }, c.name)));
    $('host-where').textContent = chosen.where;
    $('host-config').textContent = chosen.text;
    $('copy-config').disabled = !path;

    const installed = state.paths.micInstalled;
    $('mic-badge').textContent = installed ? 'Installed' : 'Not installed';
    $('mic-badge').dataset.tone = installed ? 'ok' : 'off';
    $('mic-text').textContent = installed
      ? 'Other programs can hear only your voice: choose “pellomar Microphone” as the microphone in the program (a call, a recorder, a dictation tool). A program that always records the default input can be moved to it in the Recording tab of the volume control (pavucontrol). It carries sound while pellomar listens.'
      : state.paths.micDriver
        ? 'Install the device once with this command (it restarts the audio server), then choose “pellomar Microphone” as the microphone in the program that should hear only you.'
        : 'The owner-only microphone is not available yet.';
    $('mic-install-row').hidden = installed || !state.paths.micDriver;
    $('mic-install').textContent = state.paths.micDriver ? micInstall(state.paths.micDriver) : '';
  }

  function drawReminders() {
    const at = (r) => Date.parse(r.at);
    const scheduled = state.reminders.filter((r) => r.state === 'scheduled').sort((a, b) => at(a) - at(b));
    const fired = state.reminders.filter((r) => r.state === 'fired');
    $('reminders').replaceChildren(...scheduled.map((r) => h('li', { class: 'reminder' },
      h('div', {}, h('p', {}, r.body || 'Reminder'), h('p', { class: 'meta' }, Number.isFinite(at(r)) ? dayAndTime(at(r), now()) : 'at once')),
      h('button', { type: 'button', class: 'button quiet small', 'aria-label': `Cancel the reminder: ${r.body}`, onclick: () => cancelReminder(r.id) }, 'Cancel'))));
    $('fired').replaceChildren(...fired.map((r) => h('li', { class: 'reminder' },
      h('div', {}, h('p', {}, r.body || 'Reminder'), h('p', { class: 'meta' }, `Came ${dayAndTime(r.firedAt, now())}`)))));
    $('reminders-empty').hidden = scheduled.length > 0;
    $('fired-empty').hidden = fired.length > 0;
  }

  function cancelReminder(id) {
    post('cancel', { id });
    state.reminders = state.reminders.filter((r) => r.id !== id);
    save('reminders');
    drawReminders();
  }

  function drawSettings() {
    const s = state.settings;
    $('remind').setAttribute('aria-checked', String(s.remindMe));
    $('login').setAttribute('aria-checked', String(s.openAtLogin));
    $('login').disabled = !state.native;
    const strict = state.strict;
    $('strict').setAttribute('aria-checked', String(strict.on));
    $('strict').disabled = !state.native || strict.locked || strict.pending;
    $('strict-locked').hidden = !strict.locked;
    const svc = s.service;
    $('service-status').textContent = serviceReady(svc)
      ? `In use${svc.zdr ? ', zero data retention' : ''}.`
      : 'Off: packets are made on this computer only.';
  }

  function fillServiceForm() {
    const svc = state.settings.service;
    $('service-endpoint').value = svc.endpoint;
    $('service-model').value = svc.model;
    $('service-key').value = svc.key;
    $('service-zdr').checked = svc.zdr;
    $('service-on').checked = svc.on;
  }

  function drawAll() {
    drawListen(); drawLevel(); drawVoice(); drawHeard(); drawError(); drawPackets(); drawAgents(); drawReminders(); drawSettings();
  }

  // ---- The title bar: its height and controls go to the native side ------------------------
  let lastChrome = '';
  function reportChrome() {
    const bar = $('titlebar');
    const box = bar.getBoundingClientRect();
    const holes = [...bar.querySelectorAll('button, a, input, select, textarea')]
      .map((el) => el.getBoundingClientRect())
      .filter((r) => r.width > 0 && r.height > 0)
      .map((r) => [Math.round(r.x), Math.round(r.y), Math.round(r.width), Math.round(r.height)]);
    const chrome = { height: Math.round(box.bottom), holes };
    const text = JSON.stringify(chrome);
    if (text === lastChrome) return;
    lastChrome = text;
    post('chrome', chrome);
  }

  // ---- Owner's actions ---------------------------------------------------------------------
  const confirmDialog = $('confirm');
  function confirm(title, text, ok) {
    return new Promise((resolve) => {
      $('confirm-title').textContent = title;
      $('confirm-text').textContent = text;
      $('confirm-ok').textContent = ok;
      confirmDialog.returnValue = '';
      confirmDialog.addEventListener('close', () => resolve(confirmDialog.returnValue === 'ok'), { once: true });
      confirmDialog.showModal();
      $('confirm-cancel').focus();
    });
  }

  let announceTimer = 0;
  function announce(text) {
    $('announce').textContent = text;
    clearTimeout(announceTimer);
    announceTimer = setTimeout(() => { $('announce').textContent = ''; }, 4000);
  }

  async function copy(button) {
    const source = $(button.dataset.copy);
    const text = source?.textContent ?? '';
    if (!text) return;
    let done = false;
    try {
      await navigator.clipboard.writeText(text);
      done = true;
    } catch {
      const area = h('textarea', { class: 'sr-only', readonly: true });
      area.value = text;
      document.body.append(area);
      area.select();
      try { done = document.execCommand('copy'); } catch { done = false; }
      area.remove();
    }
    const label = button.textContent;
    button.textContent = done ? 'Copied' : 'Copy failed';
    announce(done ? 'Copied.' : 'Could not copy.');
    setTimeout(() => { button.textContent = label === 'Copied' || label === 'Copy failed' ? 'Copy' : label; }, 1500);
  }

  function wire() {
    $('listen').addEventListener('click', () => {
      if (!state.native || state.pending) return;
      state.pending = true;
      if (!state.listening) state.error = null;
      // On a Mac the first start also asks to show reminders; Linux needs no such permission.
      if (!state.listening && state.platform === 'macos' && !storage.get('askedPermissions', false)) {
        storage.set('askedPermissions', true);
        post('permissions');
      } else {
        post('listen', { on: !state.listening });
      }
      // An engine that is already where it was asked to be answers nothing.
      setTimeout(() => { if (state.pending) { state.pending = false; drawListen(); } }, 5000);
      drawListen();
      drawError();
    });
    $('error-dismiss').addEventListener('click', () => { state.error = null; drawError(); });
    $('forget').addEventListener('click', async () => {
      if (!(await confirm('Forget your voice?', 'pellomar deletes what it learned of your voice and learns it again from what it hears next. The inbox stays as it is.', 'Forget my voice'))) return;
      post('reset_voice');
      state.enrolled = false;
      state.justLearned = false;
      state.progress = { seconds: 0, needed: state.progress?.needed ?? 20 };
      saveVoice();
      drawVoice();
      announce('Your voice is forgotten.');
    });
    $('clear-inbox').addEventListener('click', async () => {
      if (!(await confirm('Clear the inbox?', 'Every packet is deleted from the inbox, and agents no longer see them. This cannot be undone.', 'Clear inbox'))) return;
      post('inbox_clear');
      state.packets = [];
      save('packets');
      drawPackets();
      announce('The inbox is empty.');
    });
    document.addEventListener('click', (e) => {
      const button = e.target.closest('button.copy');
      if (button) copy(button);
    });
    $('remind').addEventListener('click', () => {
      state.settings.remindMe = !state.settings.remindMe;
      storage.set('settings', state.settings);
      drawSettings();
    });
    $('login').addEventListener('click', () => {
      state.settings.openAtLogin = !state.settings.openAtLogin;
      storage.set('settings', state.settings);
      post('login_item', { on: state.settings.openAtLogin });
      drawSettings();
    });
    $('strict').addEventListener('click', () => {
      const strict = state.strict;
      if (!state.native || strict.locked || strict.pending) return;
      // The switch moves when the native side says the engine has switched.
      strict.pending = true;
      post('strict', { on: !strict.on });
      setTimeout(() => { if (strict.pending) { strict.pending = false; drawSettings(); } }, 5000);
      drawSettings();
    });
    $('add-reminder').addEventListener('submit', (e) => {
      e.preventDefault();
      const when = new Date($('reminder-at').value);
      if (!Number.isFinite(when.getTime())) return;
      const body = $('reminder-body').value.trim() || 'Reminder';
      schedule(newId().toUpperCase(), when.toISOString().replace(/\.\d{3}Z$/, 'Z'), body);
      $('reminder-body').value = '';
      announce('Reminder scheduled.');
    });
    $('service').addEventListener('submit', (e) => {
      e.preventDefault();
      state.settings.service = {
        endpoint: $('service-endpoint').value.trim(),
        model: $('service-model').value.trim(),
        key: $('service-key').value,
        zdr: $('service-zdr').checked,
        on: $('service-on').checked,
      };
      storage.set('settings', state.settings);
      drawSettings();
      announce('Saved.');
    });
    wireTabs();
    wireHostKeys();
    window.addEventListener('resize', () => reportChrome());
    new ResizeObserver(() => reportChrome()).observe($('titlebar'));
    new ResizeObserver(() => reportChrome()).observe($('listen'));
  }

  function wireTabs() {
    const tabs = [...document.querySelectorAll('[role="tab"]')];
    const choose = (tab, focus) => {
      for (const t of tabs) {
        const on = t === tab;
        t.setAttribute('aria-selected', String(on));
        t.tabIndex = on ? 0 : -1;
        $(t.getAttribute('aria-controls')).hidden = !on;
      }
      if (focus) tab.focus();
    };
    for (const t of tabs) {
      t.addEventListener('click', () => choose(t, false));
      t.addEventListener('keydown', (e) => {
        const i = tabs.indexOf(t);
        const next = { ArrowRight: i + 1, ArrowLeft: i - 1, Home: 0, End: tabs.length - 1 }[e.key];
        if (next === undefined) return;
        e.preventDefault();
        choose(tabs[(next + tabs.length) % tabs.length], true);
      });
    }
  }

  function wireHostKeys() {
    $('hosts').addEventListener('keydown', (e) => {
      const buttons = [...$('hosts').querySelectorAll('[role="radio"]')];
      const i = buttons.findIndex((b) => b.getAttribute('aria-checked') === 'true');
      const step = { ArrowRight: 1, ArrowDown: 1, ArrowLeft: -1, ArrowUp: -1 }[e.key];
      if (!step) return;
      e.preventDefault();
      buttons[(i + step + buttons.length) % buttons.length].click();
    });
  }

  // ---- Start -------------------------------------------------------------------------------
  listen((m) => handlers[m.type]?.(m));
  wire();
  fillServiceForm();
  drawAll(); // this posts the first "chrome", with the title bar as drawn
  post('loaded');
  thoughts.restore();
  setTimeout(() => loadPacker().catch(() => {}), 0);
  return { state, thoughts };
}
