// The built page in chromium against a stand-in native side: the bridge contract, what the
// engine's messages look like on screen, and the owner's actions.
import { afterAll, afterEach, beforeAll, describe, expect, test } from 'vitest';
import { createServer } from 'node:http';
import { launch, serve, Window, NATIVE } from './harness.js';

let browser, server, w;
beforeAll(async () => {
  [browser, server] = await Promise.all([launch(), serve()]);
});
afterAll(async () => {
  await browser?.close();
  await server?.close();
});
afterEach(async () => {
  if (!w) return;
  const { errors, foreign } = w;
  await w.close();
  w = null;
  expect(foreign, 'requests outside the page').toEqual([]);
  expect(errors, 'script errors').toEqual([]);
});

// A window whose timers run only when the test moves its clock.
async function open(options) {
  w = await Window.open(browser, server, options);
  await w.page.clock.install({ time: new Date('2025-06-18T09:29:59.000Z') });
  await w.page.clock.pauseAt(new Date('2025-06-18T09:30:00.000Z'));
  return w;
}
const tick = (ms = 50) => w.page.clock.runFor(ms);
const text = (sel) => w.page.locator(sel).innerText();
const attr = (sel, name) => w.page.locator(sel).getAttribute(name);
const heard = (text, start, duration = 2) => ({ type: 'heard', text, start, duration, gate_ms: 41, asr_ms: 230, score: 0.7 });

describe('bridge', () => {
  test('pellomarNative exists before "loaded", and messages sent before it are drawn after "native"', async () => {
    await open();
    await w.send({ type: 'ready', enrolled: false, learned: 0, needed: 20 }, { type: 'enroll_progress', seconds: 5, needed: 20 });
    await w.load();
    await tick();
    const loaded = w.commands('loaded');
    expect(loaded).toHaveLength(1);
    expect(loaded[0].nativeDefined).toBe(true);
    expect(await attr('#voice-progress', 'aria-valuenow')).toBe('25');
    expect(await text('#voice-text')).toContain('5 of 20 seconds');
    expect(await w.page.locator('#listen').isEnabled()).toBe(true);
    expect(await text('#status-line')).toBe('Paused');
  });

  test('"chrome" carries the title bar height and one hole per control, and follows their changes', async () => {
    await open();
    await w.load();
    await tick();
    const rects = () => w.page.evaluate(() => {
      const bar = document.getElementById('titlebar').getBoundingClientRect();
      const holes = [...document.querySelectorAll('#titlebar button')].map((b) => {
        const r = b.getBoundingClientRect();
        return [Math.round(r.x), Math.round(r.y), Math.round(r.width), Math.round(r.height)];
      });
      return { height: Math.round(bar.bottom), holes };
    });
    const last = () => { const c = w.commands('chrome'); return c[c.length - 1]; };
    const expected = await rects();
    expect(w.commands('chrome')).toHaveLength(1); // before "loaded", and once while nothing moved
    expect(w.posted.findIndex((m) => m.cmd === 'chrome')).toBeLessThan(w.posted.findIndex((m) => m.cmd === 'loaded'));
    expect(expected.height).toBeGreaterThan(30);
    expect(expected.holes).toHaveLength(2); // Listen and the close control
    expect({ height: last().height, holes: last().holes }).toEqual(expected);

    // The control grows when listening starts, and moves when the window is resized.
    await w.send({ type: 'listening', on: true });
    await tick();
    await expect.poll(async () => last().holes).toEqual((await rects()).holes);
    await w.page.setViewportSize({ width: 640, height: 760 });
    await tick();
    const wide = await rects();
    expect(wide.holes[0][0]).toBeGreaterThan(expected.holes[0][0]);
    await expect.poll(async () => last().holes).toEqual(wide.holes);
  });

  test('a reload posts "loaded" again and keeps the page\'s own state, even a text not yet packed', async () => {
    await open();
    await w.load();
    await w.send({ type: 'ready', enrolled: false, learned: 0, needed: 20 }, { type: 'enroll_progress', seconds: 8, needed: 20 });
    await w.send(heard('We decided to rent the bigger van.', 1));
    await tick(2500);
    await w.until((m) => m.cmd === 'inbox_add', 'the first packet');
    await w.send(heard("I'll call Marta about the van tomorrow at 10.", 10));
    const pending = await w.page.evaluate(() => JSON.parse(localStorage.getItem('pellomar.pending')));
    expect(pending.pieces.map((p) => p.text)).toEqual(["I'll call Marta about the van tomorrow at 10."]);

    w.loaded = false;
    await w.page.reload();
    await w.until((m) => m.cmd === 'loaded' && w.commands('loaded').length === 2, 'a second "loaded"');
    await tick();
    const adds = () => w.commands('inbox_add').map((m) => m.item);
    await expect.poll(() => adds().length).toBe(2);
    expect(adds()[1].promises).toEqual([{ text: 'call [person 1] about the van [time 1]', when: '2025-06-19T08:00:00.000Z' }]);
    expect(w.commands('loaded').every((m) => m.nativeDefined)).toBe(true);
    // No new "ready" comes after a reload; what the engine said before still shows.
    expect(await text('#voice-text')).toContain('8 of 20 seconds');
    await w.page.click('#tab-inbox');
    await expect.poll(() => w.page.locator('#packets > li').count()).toBe(2);
  });
});

describe('engine messages on screen', () => {
  test('listening, level, speech, learning and the moment the voice is learned', async () => {
    await open();
    await w.load();
    await w.send({ type: 'ready', enrolled: false, learned: 0, needed: 20 });
    await tick();
    expect(await text('#voice-text')).toMatch(/first 20 seconds/);
    expect(await w.page.locator('#forget').isVisible()).toBe(false);

    await w.page.click('#listen');
    expect(await w.nth('listen')).toMatchObject({ cmd: 'listen', on: true });
    expect(await text('#listen-label')).toBe('Starting…');
    await w.send({ type: 'listening', on: true }, { type: 'level', rms: 0.1 }, { type: 'speech', on: true });
    await tick();
    expect(await attr('#listen', 'aria-pressed')).toBe('true');
    expect(await text('#listen-label')).toBe('Listening');
    expect(await attr('#meter', 'aria-valuenow')).toBe('67'); // -20 dBFS
    expect(await text('#speech-label')).toBe('Speech');

    await w.send({ type: 'enroll_progress', seconds: 15, needed: 20 });
    await tick();
    expect(await attr('#voice-progress', 'aria-valuenow')).toBe('75');
    await w.send({ type: 'enrolled', windows: 12 });
    await tick();
    expect(await text('#voice-badge')).toBe('Learned');
    expect(await text('#voice-text')).toMatch(/Learned just now/);

    await w.send({ type: 'speech', on: false }, { type: 'listening', on: false });
    await tick();
    expect(await text('#listen-label')).toBe('Listen');
    expect(await attr('#meter', 'aria-valuenow')).toBe('0');
  });

  test('heard texts come newest first with their timing; rejected ones are only counted', async () => {
    await open();
    await w.load();
    await w.send(heard('First we ordered the new sofa for the flat.', 1, 2.5));
    await w.send({ type: 'rejected', text: 'the neighbour said something private', start: 5, duration: 1.5, gate_ms: 30, asr_ms: 0 });
    await w.send(heard('Then the delivery came late again.', 9, 1.8));
    await w.send({ type: 'rejected', text: '', start: 12, duration: 1, gate_ms: 30, asr_ms: 0 });
    await tick();
    const items = await w.page.locator('#heard > li').allInnerTexts();
    expect(items).toHaveLength(2);
    expect(items[0]).toMatch(/^Then the delivery came late again\./);
    expect(items[0]).toMatch(/1\.8 s · voice check 41 ms · transcription 230 ms/);
    expect(items[1]).toMatch(/^First we ordered/);
    expect(await text('#rejected')).toBe('2 segments from other voices dropped');
    const everything = await w.page.evaluate(() => document.body.innerText + JSON.stringify({ ...localStorage }));
    expect(everything).not.toContain('neighbour');
  });

  test.each([
    ['microphone', 'no access to the microphone', 'The microphone could not be opened', /plugged in/, null],
    ['models', 'could not load the speech models: /opt/pellomar/share/pellomar/Models/sherpa-onnx-nemo-parakeet-tdt-0.6b-v3-int8/encoder.int8.onnx: no such file',
      'The speech models are missing', /missing or damaged/, 'pellomar-fetch-models'],
    ['sound_file', 'could not read talk.wav', 'A sound file could not be read', /format pellomar does not read/, null],
    ['other', 'something unusual went wrong', 'something unusual went wrong', null, null],
    // The kind decides, not the wording.
    ['other', 'no access to the microphone', 'no access to the microphone', null, null],
    ['models', 'something unusual went wrong', 'The speech models are missing', /missing or damaged/, 'pellomar-fetch-models'],
    [undefined, 'could not load the speech models: out of memory', 'could not load the speech models: out of memory', null, null],
  ])('an error of kind %s, %j, is shown with its hint', async (kind, error, title, hint, command) => {
    await open();
    await w.load();
    await w.send({ type: 'error', text: error, kind });
    await tick();
    expect(await w.page.locator('#error').isVisible()).toBe(true);
    expect(await text('#error-text')).toBe(title);
    expect(await w.page.locator('#error-detail').isVisible()).toBe(title !== error);
    if (title !== error) expect(await text('#error-detail')).toBe(error);
    if (hint) expect(await text('#error-hint')).toMatch(hint);
    else expect(await w.page.locator('#error-hint').isVisible()).toBe(false);
    if (command) expect(await text('#error-command')).toBe(command);
    else expect(await w.page.locator('#error-command-row').isVisible()).toBe(false);
    if (kind === 'models') {
      // Its cause goes only when the models load: it cannot be dismissed before.
      expect(await w.page.locator('#error-dismiss').isVisible()).toBe(false);
      expect(await w.page.locator('#listen').isDisabled()).toBe(true);
      return;
    }
    await w.page.click('#error-dismiss');
    expect(await w.page.locator('#error').isVisible()).toBe(false);
  });

  test('the demo says so in the title bar, playing or not, and listening says what it does', async () => {
    await open({ native: { ...NATIVE, demo: { dataHome: '/tmp/pellomar-demo.Ab12Cd/data' } } });
    await w.load();
    await w.send({ type: 'ready', enrolled: false, learned: 0, needed: 20 }, heard('buy milk', 1));
    await tick();
    expect(await text('#status-line')).toBe('Demo');
    expect(await text('#mic-note')).toMatch(/sample conversation/);
    expect(await w.page.locator('#demo-banner').isVisible()).toBe(true);
    await w.send({ type: 'listening', on: true });
    await tick();
    expect(await text('#status-line')).toBe('Learning your voice');
  });

  test('a models error goes once the models are ready; other errors stay', async () => {
    await open();
    await w.load();
    await w.send({ type: 'error', text: 'could not store the voiceprint: disk full', kind: 'other' }, { type: 'ready', enrolled: false, learned: 0, needed: 20 });
    await tick();
    expect(await text('#error-text')).toBe('could not store the voiceprint: disk full');
    await w.send({ type: 'error', text: 'could not load the speech models: out of memory', kind: 'models' });
    await tick();
    expect(await text('#voice-text')).toMatch(/first 20 seconds/);
    await w.send({ type: 'ready', enrolled: false, learned: 0, needed: 20 });
    await tick();
    expect(await w.page.locator('#error').isVisible()).toBe(false);
  });

  test('the figure the voice is learned from comes from the native side, and nothing numeric before it', async () => {
    await open();
    await w.load();
    await w.send({ type: 'ready', enrolled: false, learned: 0 });
    await tick();
    expect(await text('#voice-text')).toBe('pellomar learns your voice from what you say. No set-up needed: just talk.');
    expect(await w.page.locator('#voice-progress').isVisible()).toBe(false);
    await w.send({ type: 'enroll_progress', seconds: 6 });
    await tick();
    expect(await text('#voice-text')).toBe('Learning your voice. Just talk as usual.');
    expect(await w.page.locator('#voice-progress').isVisible()).toBe(false);

    // Strict mode learns from more: its "strict" brings the figure, and "ready" one of its own.
    await w.send({ type: 'strict', on: true, locked: false, needed: 36 });
    await tick();
    expect(await text('#voice-text')).toBe('Learning your voice: 6 of 36 seconds. Just talk as usual.');
    expect(await attr('#voice-progress', 'aria-valuenow')).toBe('17');
    await w.send({ type: 'enroll_progress', seconds: 9, needed: 36 });
    await tick();
    expect(await text('#voice-text')).toBe('Learning your voice: 9 of 36 seconds. Just talk as usual.');
    await w.send({ type: 'ready', enrolled: false, learned: 0, needed: 20 });
    await tick();
    expect(await text('#voice-text')).toBe('pellomar learns your voice from the first 20 seconds you speak. No set-up needed: just talk.');
    expect(await w.page.locator('#voice-progress').isVisible()).toBe(true);
    // A message without the figure keeps the one before, as does a reload.
    await w.send({ type: 'strict', on: false, locked: false }, { type: 'enroll_progress', seconds: 5 });
    await tick();
    expect(await text('#voice-text')).toBe('Learning your voice: 5 of 20 seconds. Just talk as usual.');
    w.loaded = false;
    await w.page.reload();
    await w.until((m) => m.cmd === 'loaded' && w.commands('loaded').length === 2, 'a second "loaded"');
    await tick();
    expect(await text('#voice-text')).toBe('Learning your voice: 5 of 20 seconds. Just talk as usual.');
  });

  test('agents, the pellomar-mcp path and the owner-only microphone come from the native side', async () => {
    await open({ native: { ...NATIVE, agents: ['claude-code'], paths: { ...NATIVE.paths, micInstalled: true } } });
    await w.load();
    await w.page.click('#tab-agents');
    expect(await w.page.locator('#agents > li').allInnerTexts()).toEqual(['claude-code']);
    await w.send({ type: 'agents', names: ['cursor', 'claude-code'] });
    await tick();
    expect(await w.page.locator('#agents > li').allInnerTexts()).toEqual(['cursor', 'claude-code']);
    expect(await text('#mcp-path')).toBe(NATIVE.paths.mcp);
    expect(await text('#mic-badge')).toBe('Installed');
    expect(await text('#mic-text')).toMatch(/choose “pellomar Microphone”/);
    expect(await w.page.locator('#mic-install-row').isVisible()).toBe(false);
  });

  test('a microphone installed for the next start of the audio server shows the restart, not an install', async () => {
    const restart = 'systemctl --user restart pipewire pipewire-pulse';
    await open({ native: { ...NATIVE, paths: { ...NATIVE.paths, micPending: true, micRestart: restart } } });
    await w.load();
    await w.page.click('#tab-agents');
    expect(await text('#mic-badge')).toBe('Restart needed');
    expect(await text('#mic-text')).toMatch(/appears once the audio server restarts/);
    expect(await w.page.locator('#mic-install-row').isVisible()).toBe(true);
    expect(await text('#mic-install')).toBe(restart);
  });
});

describe('packets', () => {
  test('a heard phrase becomes one well-formed "inbox_add"; a filler makes none', async () => {
    await open();
    await w.load();
    await w.send(heard('Okay, um, yeah.', 1, 1));
    await w.send(heard("I'll send Anna the report by Friday. Her number is 555 123 4567.", 10, 3));
    await tick(6000);
    await w.until((m) => m.cmd === 'inbox_add', 'a packet');
    const adds = w.commands('inbox_add');
    expect(adds).toHaveLength(1);
    const p = adds[0].item;
    expect(Object.keys(p).sort()).toEqual(['category', 'channel', 'facts', 'id', 'importance', 'promises', 'raw_clean', 'summary', 'ts']);
    expect(p.ts).toMatch(/^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{3}Z$/);
    expect(p).toMatchObject({ category: 'promise', importance: 3, channel: 'standard' });
    expect(p.promises).toEqual([{ text: 'send [person 1] the report by Friday', when: '2025-06-20' }]);
    expect(JSON.stringify(p)).not.toMatch(/Anna|555|4567/);
    expect(typeof p.id).toBe('string');
    // The promise is also a reminder, in plain words for the owner.
    expect(await w.nth('schedule')).toMatchObject({ at: '2025-06-20T07:00:00Z', body: 'Send Anna the report by Friday' });
    expect(w.commands('schedule')).toHaveLength(1);

    await w.page.click('#tab-inbox');
    expect(await text('#packets > li .summary')).toBe('Promised to send [person 1] the report by Friday.');
    expect(await text('#inbox-count')).toBe('1');
  });

  test('the packer fetches a language\'s words and the town names when they first come up, and new kinds show as tags', async () => {
    await open();
    const fetched = [];
    w.page.on('requestfinished', (r) => fetched.push(new URL(r.url()).pathname));
    await w.load();
    await w.send(heard('Tengo que llamar a Ximena Torres por el Coche con matrícula 1234 BCD.', 10, 3));
    await tick(6000);
    const { item } = await w.until((m) => m.cmd === 'inbox_add', 'a packet');
    // "Coche" is an everyday Spanish word only once the Spanish list is here.
    expect(item.raw_clean).toBe('Tengo que llamar a [person 1] por el Coche con matrícula [plate 1].');
    expect(fetched).toEqual(expect.arrayContaining(['/words-es.txt', '/cities.txt']));
    expect(fetched.filter((f) => /^\/words-/.test(f))).toEqual(['/words-es.txt']);
    await w.page.click('#tab-inbox');
    expect(await w.page.locator('#packets > li .summary .tag').allInnerTexts()).toEqual(['[person 1]', '[plate 1]']);
  });

  test('a packet the native side could not store is kept and sent again, after a restart too', async () => {
    await open();
    await w.load();
    await w.send(heard("I'll send Anna the report by Friday.", 10, 3));
    await tick(6000);
    const { item } = await w.nth('inbox_add');
    await w.send({ type: 'error', kind: 'other', text: 'a packet was not stored in inbox.jsonl: No space left on device' },
      { type: 'inbox_failed', id: item.id, text: 'No space left on device' });
    await tick();
    expect(await text('#error-text')).not.toBe('');
    await w.page.click('#tab-inbox');
    expect(await text('#packets > li .unstored')).toBe('Not stored yet: No space left on device. It is kept here and sent again.');
    // The next start sends it again, as it was, still marked until it is said to be stored.
    w.loaded = false;
    await w.load();
    expect((await w.nth('inbox_add', 2)).item).toEqual(item);
    await w.page.click('#tab-inbox');
    expect(await w.page.locator('#packets > li .unstored').count()).toBe(1);
    await w.send({ type: 'inbox_stored', id: item.id });
    await tick();
    expect(await w.page.locator('#packets > li .unstored').count()).toBe(0);
    // Stored that time: it is not sent a third time.
    w.loaded = false;
    await w.load();
    await tick();
    expect(w.commands('inbox_add')).toHaveLength(2);
  });

  test('what was said as heard leaves the page\'s storage once its packet is made', async () => {
    await open();
    await w.load();
    await w.send(heard('Tell Ingrid Solberg the keys are under the mat at 14 Elm Road.', 1, 3));
    const stored = () => w.page.evaluate(() => JSON.stringify({ ...localStorage }));
    expect(await stored()).toContain('Ingrid Solberg');
    await tick(6000);
    await w.until((m) => m.cmd === 'inbox_add', 'its packet');
    await tick();
    expect(await stored()).not.toMatch(/Ingrid|Solberg|14 Elm/);
    expect(await stored()).toContain('[person 1]');
    // Still shown while the window is open.
    expect(await text('#heard > li .heard-text')).toBe('Tell Ingrid Solberg the keys are under the mat at 14 Elm Road.');
    // What an earlier page kept of what was heard goes at the next start.
    await w.page.evaluate(() => localStorage.setItem('pellomar.heard', JSON.stringify([{ text: 'Call Zofia Wrona.', at: 1 }])));
    w.loaded = false;
    await w.page.reload();
    await w.until((m) => m.cmd === 'loaded' && w.commands('loaded').length === 2, 'a second "loaded"');
    expect(await stored()).not.toMatch(/Zofia|Wrona/);
  });

  test('"reset_voice" and "inbox_clear" are posted only once confirmed', async () => {
    await open({ native: { ...NATIVE, enrolled: true } });
    await w.load();
    await w.send(heard('We agreed to paint the kitchen green.', 1));
    await tick(2500);
    await w.until((m) => m.cmd === 'inbox_add');

    await w.page.click('#forget');
    expect(await w.page.locator('#confirm').isVisible()).toBe(true);
    await w.page.keyboard.press('Escape');
    await w.page.click('#forget');
    await w.page.click('#confirm-cancel');
    expect(w.commands('reset_voice')).toHaveLength(0);
    await w.page.click('#forget');
    await w.page.click('#confirm-ok');
    await expect.poll(() => w.commands('reset_voice').length).toBe(1);
    expect(await text('#voice-badge')).toBe('Learning');

    await w.page.click('#tab-inbox');
    await w.page.click('#clear-inbox');
    await w.page.click('#confirm-cancel');
    expect(w.commands('inbox_clear')).toHaveLength(0);
    expect(await w.page.locator('#packets > li').count()).toBe(1);
    await w.page.click('#clear-inbox');
    await w.page.click('#confirm-ok');
    await expect.poll(() => w.commands('inbox_clear').length).toBe(1);
    expect(await w.page.locator('#packets > li').count()).toBe(0);
  });
});

describe('the optional service', () => {
  // A stand-in OpenAI-compatible server on another port, as a model server on the machine is.
  let service, origin, status, seen;
  beforeAll(async () => {
    service = createServer((req, res) => {
      const cors = { 'Access-Control-Allow-Origin': '*', 'Access-Control-Allow-Headers': 'content-type, authorization', 'Access-Control-Allow-Methods': 'POST' };
      if (req.method === 'OPTIONS') { res.writeHead(204, cors).end(); return; }
      let body = '';
      req.on('data', (c) => { body += c; });
      req.on('end', () => {
        seen.push({ url: req.url, auth: req.headers.authorization, body: JSON.parse(body) });
        const content = JSON.stringify({ summary: 'Promised [person 1] the report before the weekend.', facts: [], promises: [{ text: 'send the report to [person 1]', when: '2025-06-20' }] });
        res.writeHead(status, { ...cors, 'Content-Type': 'application/json' }).end(JSON.stringify({ choices: [{ message: { content } }] }));
      });
    });
    await new Promise((ok) => service.listen(0, '127.0.0.1', ok));
    origin = `http://127.0.0.1:${service.address().port}`;
  });
  afterAll(() => new Promise((ok) => { service.closeAllConnections(); service.close(ok); }));

  test.each([
    ['answers', 200, true, { channel: 'zdr', summary: 'Promised [person 1] the report before the weekend.' }],
    ['fails', 500, true, { channel: 'standard', summary: 'Promised to send [person 1] the report by Friday.' }],
    ['answers, but keeps data', 200, false, { channel: 'standard', summary: 'Promised [person 1] the report before the weekend.' }],
  ])('set up on the page: a service that %s', async (_, code, zdr, expected) => {
    status = code;
    seen = [];
    await open({ allow: [origin] });
    await w.load();
    await w.page.click('#tab-settings');
    await w.page.fill('#service-endpoint', `${origin}/v1`);
    await w.page.fill('#service-model', 'small-model');
    await w.page.fill('#service-key', 'sk-local');
    if (zdr) await w.page.check('#service-zdr');
    await w.page.check('#service-on');
    await w.page.click('#service button[type="submit"]');
    expect(await text('#service-status')).toMatch(/^In use/);

    await w.send(heard("I'll send Anna the report by Friday.", 1));
    await tick(2500);
    const { item } = await w.nth('inbox_add');
    expect(item).toMatchObject(expected);
    expect(seen).toHaveLength(1);
    expect(seen[0]).toMatchObject({ url: '/v1/chat/completions', auth: 'Bearer sk-local' });
    expect(JSON.stringify(seen[0].body)).not.toContain('Anna');
    // The settings are the page's own and outlive a restart.
    const saved = await w.page.evaluate(() => JSON.parse(localStorage.getItem('pellomar.settings')).service);
    expect(saved).toEqual({ endpoint: `${origin}/v1`, model: 'small-model', key: 'sk-local', zdr, on: true });
  });
});

describe('owner actions', () => {
  test('copy buttons put the exact path and a configuration naming it on the clipboard', async () => {
    await open();
    await w.load();
    await w.page.click('#tab-agents');
    const clipboard = () => w.page.evaluate(() => navigator.clipboard.readText());
    await w.page.click('#copy-mcp');
    await expect.poll(clipboard).toBe(NATIVE.paths.mcp);
    expect(await text('#copy-mcp')).toBe('Copied');

    await w.page.click('#copy-config');
    await expect.poll(async () => JSON.parse(await clipboard())).toEqual({ mcpServers: { pellomar: { command: NATIVE.paths.mcp } } });
    await w.page.click('[data-host="vscode"]');
    await w.page.click('#copy-config');
    await expect.poll(async () => JSON.parse(await clipboard())).toEqual({ servers: { pellomar: { type: 'stdio', command: NATIVE.paths.mcp } } });
    await w.page.click('[data-host="claude-code"]');
    await w.page.click('#copy-config');
    await expect.poll(clipboard).toBe(`claude mcp add --scope user pellomar -- ${NATIVE.paths.mcp}`);

    await w.page.click('#mic-install-row .copy');
    await expect.poll(clipboard).toBe('/opt/pellomar/share/pellomar/mic/install --restart');
  });

  test('reminders: scheduled by hand, cancelled, and what fired', async () => {
    await open();
    await w.load();
    await w.page.click('#tab-settings');
    await w.page.fill('#reminder-body', 'Water the plants');
    await w.page.fill('#reminder-at', '2025-06-18T18:00');
    await w.page.click('#add-reminder button[type="submit"]');
    const scheduled = await w.nth('schedule');
    expect(scheduled).toMatchObject({ at: '2025-06-18T16:00:00Z', body: 'Water the plants' });
    expect(await w.page.locator('#reminders > li').allInnerTexts()).toEqual([expect.stringMatching(/^Water the plants/)]);

    await w.page.fill('#reminder-body', 'Call the garage');
    await w.page.fill('#reminder-at', '2025-06-19T09:00');
    await w.page.click('#add-reminder button[type="submit"]');
    const second = await w.nth('schedule', 2);
    await w.page.click('#reminders > li:nth-child(2) button');
    expect(await w.nth('cancel')).toMatchObject({ id: second.id });
    expect(await w.page.locator('#reminders > li').count()).toBe(1);
    // A cancel that could not be stored comes back marked, and can be sent again.
    const why = 'a cancelled reminder may come again after a restart: No space left on device';
    await w.send({ type: 'cancel_failed', id: second.id, text: why });
    await tick();
    expect(await w.page.locator('#reminders > li').allInnerTexts())
      .toEqual([expect.stringMatching(/^Water the plants/), expect.stringContaining(`Cancelled, but it may come after a restart: ${why}`)]);
    await w.page.click('#reminders > li:nth-child(2) [data-retry]');
    expect(await w.nth('cancel', 2)).toMatchObject({ id: second.id });
    await w.send({ type: 'reminder_cancelled', id: second.id });
    await tick();
    expect(await w.page.locator('#reminders > li').count()).toBe(1);

    await w.send({ type: 'reminder_fired', id: scheduled.id, body: 'Water the plants' });
    await tick();
    expect(await w.page.locator('#reminders > li').count()).toBe(0);
    expect(await w.page.locator('#fired > li').allInnerTexts()).toEqual([expect.stringMatching(/^Water the plants/)]);
  });

  test('a reminder the native side could not store shows why and can be tried again', async () => {
    await open();
    await w.load();
    await w.page.click('#tab-settings');
    await w.page.fill('#reminder-body', 'Water the plants');
    await w.page.fill('#reminder-at', '2025-06-18T18:00');
    await w.page.click('#add-reminder button[type="submit"]');
    const scheduled = await w.nth('schedule');
    const text = 'the reminder "Water the plants" could not be saved: could not write reminders.json.journal: No space left on device';
    await w.send({ type: 'error', kind: 'other', text }, { type: 'reminder_failed', id: scheduled.id, text });
    await tick();
    expect(await w.page.locator('#reminders > li').allInnerTexts()).toEqual([expect.stringContaining(`Not scheduled: ${text}`)]);
    expect(await w.page.locator('#error-text').innerText()).toBe(text);

    await w.page.click('#reminders > li [data-retry]');
    expect(await w.nth('schedule', 2)).toEqual(scheduled);
    expect(await w.page.locator('#reminders > li').allInnerTexts()).toEqual([expect.not.stringContaining('Not scheduled')]);
    expect(await w.page.locator('#reminders > li [data-retry]').count()).toBe(0);
  });

  test('open at login posts "autostart" and turns back when an error of that kind comes', async () => {
    await open();
    await w.load();
    await w.page.click('#tab-settings');
    await w.page.click('#autostart');
    expect(await w.nth('autostart')).toMatchObject({ on: true });
    expect(await attr('#autostart', 'aria-checked')).toBe('true');
    // Only the kind counts: the same words in another kind of error leave the switch.
    await w.send({ type: 'error', text: 'open at login: the folder is read-only', kind: 'other' });
    await tick();
    expect(await attr('#autostart', 'aria-checked')).toBe('true');
    await w.send({ type: 'error', text: 'open at login: the folder is read-only', kind: 'autostart' });
    await tick();
    expect(await attr('#autostart', 'aria-checked')).toBe('false');
    expect(await text('#error-text')).toBe('Open at login could not be changed');
    // The entry on disk is the one truth: the page keeps no copy of its own.
    const saved = await w.page.evaluate(() => JSON.parse(localStorage.getItem('pellomar.settings') ?? '{}'));
    expect(saved.autostart).toBeUndefined();
    await w.send({ type: 'native', autostart: true });
    await tick();
    expect(await attr('#autostart', 'aria-checked')).toBe('true');
  });

  test('strict mode posts "strict" and shows what the native side answers, or that it is locked', async () => {
    await open();
    await w.load();
    await w.page.click('#tab-settings');
    expect(await attr('#strict', 'aria-checked')).toBe('false');
    await w.page.click('#strict');
    expect(await w.nth('strict')).toMatchObject({ on: true });
    // Not on before the engine says so, and not clickable twice meanwhile.
    expect(await attr('#strict', 'aria-checked')).toBe('false');
    expect(await w.page.locator('#strict').isDisabled()).toBe(true);
    await w.send({ type: 'strict', on: true, locked: false, needed: 36 });
    await tick();
    expect(await attr('#strict', 'aria-checked')).toBe('true');
    expect(await w.page.locator('#strict').isDisabled()).toBe(false);
    await w.page.click('#strict');
    expect(await w.nth('strict', 2)).toMatchObject({ on: false });
    await w.send({ type: 'strict', on: false, locked: false, needed: 20 });
    await tick();
    expect(await attr('#strict', 'aria-checked')).toBe('false');
    expect(await w.page.locator('#strict-locked').isHidden()).toBe(true);

    // Turned on by the environment: shown on, locked, and it says why.
    await w.send({ ...NATIVE, strict: true, strictLocked: true });
    await tick();
    expect(await attr('#strict', 'aria-checked')).toBe('true');
    expect(await w.page.locator('#strict').isDisabled()).toBe(true);
    expect(await text('#strict-locked')).toMatch(/PELLOMAR_STRICT=1/);
  });

  test('the low-latency microphone posts "lowLatency", shows what was kept and when it applies', async () => {
    await open();
    await w.load();
    await w.page.click('#tab-settings');
    expect(await attr('#low-latency', 'aria-checked')).toBe('false');
    await w.page.click('#low-latency');
    expect(await w.nth('lowLatency')).toMatchObject({ on: true });
    await w.send({ type: 'lowLatency', on: true, running: false, locked: false });
    await tick();
    expect(await attr('#low-latency', 'aria-checked')).toBe('true');
    expect(await w.page.locator('#low-latency-next').isHidden()).toBe(false);
    // Back to what this run has: nothing waits for the next start.
    await w.send({ type: 'lowLatency', on: false, running: false, locked: false });
    await tick();
    expect(await w.page.locator('#low-latency-next').isHidden()).toBe(true);

    await w.send({ ...NATIVE, lowLatency: true, lowLatencyRunning: true, lowLatencyLocked: true });
    await tick();
    expect(await attr('#low-latency', 'aria-checked')).toBe('true');
    expect(await w.page.locator('#low-latency').isDisabled()).toBe(true);
    expect(await text('#low-latency-locked')).toMatch(/PELLOMAR_LOW_LATENCY=1/);
  });

  test('keyboard: the tabs move with the arrow keys and the listen button with the space bar', async () => {
    await open();
    await w.load();
    await w.page.focus('#tab-listen');
    await w.page.keyboard.press('ArrowRight');
    expect(await attr('#tab-inbox', 'aria-selected')).toBe('true');
    expect(await w.page.evaluate(() => document.activeElement.id)).toBe('tab-inbox');
    expect(await w.page.locator('#panel-inbox').isVisible()).toBe(true);
    await w.page.keyboard.press('End');
    expect(await w.page.locator('#panel-settings').isVisible()).toBe(true);
    await w.page.focus('#listen');
    await w.page.keyboard.press('Space');
    expect(await w.nth('listen')).toMatchObject({ on: true });
  });

  test('every control has a name and every field a label', async () => {
    await open();
    await w.load();
    const unnamed = await w.page.evaluate(() => {
      const named = (el) => (el.getAttribute('aria-label') || el.textContent || '').trim() ||
        (el.getAttribute('aria-labelledby') && document.getElementById(el.getAttribute('aria-labelledby'))?.textContent.trim());
      const buttons = [...document.querySelectorAll('button')].filter((b) => !named(b)).map((b) => b.outerHTML);
      const fields = [...document.querySelectorAll('input')].filter((i) => !i.closest('label')).map((i) => i.outerHTML);
      return [...buttons, ...fields];
    });
    expect(unnamed).toEqual([]);
  });
});

describe.each(['light', 'dark'])('contrast in %s', (scheme) => {
  test('text stands out from its background (WCAG AA)', async () => {
    await open({ colorScheme: scheme, native: { ...NATIVE, listening: true, agents: ['claude-code'] } });
    await w.load();
    await w.send({ type: 'ready', enrolled: true, learned: 30, needed: 20 }, heard("I'll pay Anna back on Friday.", 1));
    await tick(2500);
    await w.until((m) => m.cmd === 'inbox_add');
    const low = [];
    for (const tab of ['listen', 'inbox', 'agents', 'settings']) {
      await w.page.click(`#tab-${tab}`);
      low.push(...await w.page.evaluate(() => {
        const rgb = (c) => (c.match(/[\d.]+/g) ?? []).map(Number);
        const lum = ([r, g, b]) => {
          const f = (v) => { v /= 255; return v <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4; };
          return 0.2126 * f(r) + 0.7152 * f(g) + 0.0722 * f(b);
        };
        const background = (el) => {
          for (let e = el; e; e = e.parentElement) {
            const c = getComputedStyle(e).backgroundColor;
            const v = rgb(c);
            if (c.startsWith('rgb') && (v.length === 3 || v[3] === 1)) return v;
          }
          return [255, 255, 255];
        };
        const out = [];
        for (const el of document.querySelectorAll('body *')) {
          if (!el.offsetParent || ![...el.childNodes].some((n) => n.nodeType === 3 && n.textContent.trim())) continue;
          const style = getComputedStyle(el);
          if (!style.color.startsWith('rgb') || el.closest(':disabled') || el.matches('::placeholder')) continue;
          const [a, b] = [lum(rgb(style.color)), lum(background(el))];
          const ratio = (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05);
          if (ratio < 4.5) out.push(`${el.tagName}#${el.id}.${el.className}: ${ratio.toFixed(2)}`);
        }
        return out;
      }));
    }
    expect(low).toEqual([]);
  });
});
