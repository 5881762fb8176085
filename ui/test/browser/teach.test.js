// "Teach pellomar my voice" in chromium against a stand-in native side: the command, the
// reading's progress, the result, and each way out.
import { afterAll, afterEach, beforeAll, describe, expect, test } from 'vitest';
import { launch, serve, Window } from './harness.js';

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
  const { errors } = w;
  await w.close();
  w = null;
  expect(errors, 'script errors').toEqual([]);
});

const visible = (sel) => w.page.locator(sel).isVisible();
const text = (sel) => w.page.locator(sel).innerText();

async function teaching() {
  w = await Window.open(browser, server);
  await w.load();
  await w.send({ type: 'ready', enrolled: false, learned: 0, needed: 20 });
  await w.page.click('#teach');
  expect(await w.nth('teach')).toMatchObject({ cmd: 'teach', on: true });
  expect(await visible('#teach-passage')).toBe(true);
  expect(await visible('#teach')).toBe(false);
  await w.send({ type: 'recording', seconds: 0, needed: 25 }, { type: 'recording', seconds: 10, needed: 25 });
  expect(await text('#teach-status')).toBe('Recording: 10 of 25 seconds.');
  expect(await w.page.locator('#teach-progress').getAttribute('aria-valuenow')).toBe('40');
}

describe('teaching the voice', () => {
  test('the reading is recorded, then the voice is learned from it', async () => {
    await teaching();
    await w.send({ type: 'recording', seconds: 25, needed: 25 });
    expect(await text('#teach-status')).toContain('Learning your voice from the reading');
    await w.send({ type: 'ready', enrolled: true, learned: 0, needed: 20 });
    expect(await text('#teach-status')).toContain('Learned from your reading');
    expect(await text('#voice-badge')).toBe('Learned');
    expect(await visible('#teach-retry')).toBe(false);
    await w.page.click('#teach-cancel'); // "Close"
    expect(await visible('#teach-panel')).toBe(false);
    expect(w.commands('teach')).toHaveLength(1);
  });

  test.each([
    ['enrollment', 'Too little of your voice was heard', false],
    ['microphone', 'The microphone could not be opened', true],
    ['models', 'The speech models are not loaded', true],
  ])('a %s error ends it with a way to try again', async (kind, said, inErrorBox) => {
    await teaching();
    await w.send({ type: 'error', kind, text: 'could not enroll: the voice detector found 1.0 s of speech in the recording; at least 8 s is needed' });
    expect(await text('#teach-status')).toContain(said);
    expect(await visible('#teach-retry')).toBe(true);
    expect(await visible('#error')).toBe(inErrorBox);
    // Without the models a new try waits until they are in.
    expect(await w.page.locator('#teach-retry').isDisabled()).toBe(kind === 'models');
    if (kind === 'models') await w.send({ type: 'ready', enrolled: false, learned: 0, needed: 20 });
    await w.page.click('#teach-retry');
    expect(await w.nth('teach', 2)).toMatchObject({ cmd: 'teach', on: true });
    expect(await text('#teach-status')).toBe('Opening the microphone…');
  });

  test('it waits, saying why, while the models load and while they are missing', async () => {
    w = await Window.open(browser, server);
    await w.load();
    const teach = w.page.locator('#teach');
    expect(await teach.isVisible()).toBe(true);
    expect(await teach.isDisabled()).toBe(true);
    expect(await teach.getAttribute('title')).toMatch(/models to load/);
    await w.send({ type: 'error', kind: 'models', text: 'could not load the speech models: no speech models in /m' });
    expect(await teach.isDisabled()).toBe(true);
    expect(await teach.getAttribute('title')).toMatch(/missing/);
    await teach.click({ force: true });
    await w.send({ type: 'ready', enrolled: false, learned: 0, needed: 20 });
    expect(await teach.isEnabled()).toBe(true);
    expect(await teach.getAttribute('title')).toBe('');
    expect(w.commands('teach')).toEqual([]);
    await teach.click();
    expect(await w.nth('teach')).toMatchObject({ cmd: 'teach', on: true });
  });

  test('cancel tells the native side and puts the card back', async () => {
    await teaching();
    await w.page.click('#teach-cancel');
    expect(await w.nth('teach', 2)).toMatchObject({ cmd: 'teach', on: false });
    expect(await visible('#teach-panel')).toBe(false);
    expect(await visible('#teach')).toBe(true);
  });
});
