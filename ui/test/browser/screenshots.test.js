// Screenshots of every section in light and dark at the window's own size, with a full state:
// for people to look at, not compared by pixels.
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { launch, serve, Window, NATIVE, SHOT_DIR } from './harness.js';

let browser, server;
beforeAll(async () => {
  mkdirSync(SHOT_DIR, { recursive: true });
  [browser, server] = await Promise.all([launch(), serve()]);
});
afterAll(async () => {
  await browser?.close();
  await server?.close();
});

const heard = (text, start, duration) => ({ type: 'heard', text, start, duration, gate_ms: 38, asr_ms: 212, score: 0.71 });

async function fullState(w) {
  await w.send(
    { type: 'ready', enrolled: true, learned: 31.5, needed: 20 },
    { type: 'listening', on: true },
    heard('We decided to move the launch to March 5th.', 1, 2.6),
    { type: 'rejected', text: '', start: 6, duration: 1.4, gate_ms: 30, asr_ms: 0 },
    heard("Tom's number is 555 867 5309.", 12, 2.1),
    heard("I'll send Anna the report by Friday.", 20, 2.4),
    { type: 'rejected', text: '', start: 25, duration: 2, gate_ms: 30, asr_ms: 0 },
    { type: 'level', rms: 0.08 },
    { type: 'speech', on: true },
  );
}

describe.each(['light', 'dark'])('%s', (scheme) => {
  test('learning the voice, at 440×760', async () => {
    const w = await Window.open(browser, server, { colorScheme: scheme, native: { ...NATIVE, listening: true } });
    try {
      await w.load();
      await w.send({ type: 'ready', enrolled: false, learned: 0, needed: 20 }, { type: 'enroll_progress', seconds: 12.4, needed: 20 },
        { type: 'level', rms: 0.02 }, heard('Okay, so the plumber is coming on Thursday morning.', 2, 3.1));
      await w.page.waitForTimeout(100);
      await w.page.screenshot({ path: join(SHOT_DIR, `learning-${scheme}.png`) });
      expect(w.errors).toEqual([]);
    } finally {
      await w.close();
    }
  });

  test('the demo, inbox search and About at 440×760', async () => {
    const w = await Window.open(browser, server, { colorScheme: scheme, native: { ...NATIVE, demo: { dataHome: '/tmp/pellomar-demo.Ab12Cd/data' } } });
    try {
      await w.load();
      await w.send({ type: 'ready', enrolled: false, learned: 0, needed: 20 }, heard("I'll send Anna the report by Friday.", 1, 2.4), heard('We decided to move the launch to March 5th.', 6, 2.6));
      await w.until((m) => m.cmd === 'inbox_add' && /report/.test(m.item.summary), 'a packet');
      await w.page.waitForTimeout(100);
      await w.page.screenshot({ path: join(SHOT_DIR, `demo-${scheme}.png`) });
      await w.page.click('#tab-inbox');
      await w.page.fill('#inbox-search', 'report');
      await w.page.screenshot({ path: join(SHOT_DIR, `inbox-search-${scheme}.png`) });
      await w.page.click('#tab-agents');
      await w.page.screenshot({ path: join(SHOT_DIR, `agents-demo-${scheme}.png`) });
      await w.page.click('#tab-settings');
      await w.page.locator('#about').scrollIntoViewIfNeeded();
      await w.page.screenshot({ path: join(SHOT_DIR, `about-${scheme}.png`) });
      expect(w.errors).toEqual([]);
    } finally {
      await w.close();
    }
  });

  test('every section at 440×760', async () => {
    const w = await Window.open(browser, server, {
      colorScheme: scheme,
      native: { ...NATIVE, listening: true, enrolled: true, agents: ['claude-code', 'cursor'] },
    });
    try {
      await w.load();
      await fullState(w);
      await w.until((m) => m.cmd === 'inbox_add' && /report/.test(m.item.summary), 'the last packet');
      await w.page.waitForTimeout(100);
      await w.page.screenshot({ path: join(SHOT_DIR, `listen-${scheme}.png`) });
      for (const tab of ['inbox', 'agents', 'settings']) {
        await w.page.click(`#tab-${tab}`);
        await w.page.screenshot({ path: join(SHOT_DIR, `${tab}-${scheme}.png`) });
      }
      await w.page.locator('#service').scrollIntoViewIfNeeded();
      await w.page.screenshot({ path: join(SHOT_DIR, `settings-service-${scheme}.png`) });
      await w.page.click('#tab-agents');
      await w.page.locator('#mic-text').scrollIntoViewIfNeeded();
      await w.page.screenshot({ path: join(SHOT_DIR, `agents-mic-${scheme}.png`) });
      await w.page.click('#tab-listen');
      // The window resized: wider than the default, and narrower.
      for (const [name, width, height] of [['wide', 900, 640], ['narrow', 340, 600]]) {
        await w.page.setViewportSize({ width, height });
        await w.page.screenshot({ path: join(SHOT_DIR, `${name}-${scheme}.png`) });
      }
      await w.page.setViewportSize({ width: 440, height: 760 });
      await w.send({ type: 'error', text: 'could not load the speech models: /usr/local/share/pellomar/Models/silero_vad.onnx: no such file', kind: 'models' });
      await w.page.screenshot({ path: join(SHOT_DIR, `error-${scheme}.png`) });
      await w.page.click('#forget');
      await w.page.screenshot({ path: join(SHOT_DIR, `confirm-${scheme}.png`) });
      await w.page.keyboard.press('Escape');
      expect(w.errors).toEqual([]);
    } finally {
      await w.close();
    }
  });
});
