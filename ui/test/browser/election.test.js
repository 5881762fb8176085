// Strict mode's election on the page, against a stand-in native side: the lead the voice card
// shows, the header that follows the voice, one "learned" for any number of settlings, and the
// held segments let go.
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

const text = (sel) => w.page.locator(sel).innerText();
const attr = (sel, name) => w.page.locator(sel).getAttribute(name);
const progress = (seconds, lead) => ({ type: 'enroll_progress', seconds, needed: 36, ...(lead && { leader: lead[0], rival: lead[1], lead_needed: lead[2] }) });

async function listening() {
  w = await Window.open(browser, server);
  await w.load();
  await w.send({ type: 'ready', enrolled: false, learned: 0, needed: 36 }, { type: 'strict', on: true, locked: false });
  await w.send({ type: 'listening', on: true });
}

describe('the strict election', () => {
  test.each([
    ['before the leader has its seconds', progress(20), /20 of 36 seconds/, '56'],
    ['its lead, short of the target', progress(36, [112, 70, 140]), /it must lead the next voice: 112 of 140 s/, '80'],
    ['a leader past its target, never said past it', progress(36, [150, 70, 140]), /it must lead the next voice: 140 of 140 s/, '100'],
    ['a lone voice, no other heard', progress(36, [45, 0, 60]), /no other voice heard yet, so it needs more of yours: 45 of 60 s/, '75'],
  ])('the voice card shows %s', async (_, m, said, pct) => {
    await listening();
    await w.send(m);
    expect(await text('#voice-text')).toMatch(said);
    expect(await attr('#voice-progress', 'aria-valuenow')).toBe(pct);
    expect(await text('#voice-badge')).toBe('Learning');
    expect(await text('#status-line')).toBe('Learning your voice');
  });

  test('the header follows the voice, and "learned" is said once however often it settles', async () => {
    await listening();
    await w.page.evaluate(() => {
      window.said = [];
      const region = document.getElementById('announce');
      new MutationObserver(() => region.textContent && window.said.push(region.textContent)).observe(region, { childList: true, characterData: true, subtree: true });
    });
    await w.send(progress(36, [50, 30, 60]), { type: 'enrolled', windows: 12 });
    expect(await text('#status-line')).toBe('Keeping only your voice');
    expect(await text('#voice-text')).toMatch(/Learned just now/);
    const announced = () => w.page.evaluate(() => window.said.filter((t) => t === 'Your voice is learned.').length);
    expect(await announced()).toBe(1);
    // Contested: electing again, then settled again, a re-election and a repeat.
    await w.send(progress(36, [80, 60, 100]));
    expect(await text('#status-line')).toBe('Learning your voice');
    expect(await text('#voice-text')).toMatch(/80 of 100 s/);
    await w.send({ type: 'enrolled', windows: 14, again: true }, { type: 'enrolled', windows: 14 });
    expect(await text('#status-line')).toBe('Keeping only your voice');
    expect(await text('#voice-badge')).toBe('Learned');
    expect(await announced()).toBe(1);
  });

  test('held segments let go are counted by reason in the Heard tab, and never shown', async () => {
    await listening();
    expect(await text('#dropped')).toBe('');
    await w.send({ type: 'dropped', start: 1, duration: 2.5, reason: 'unsettled' },
      { type: 'dropped', start: 5, duration: 3, reason: 'unsettled' },
      { type: 'dropped', start: 9, duration: 2, reason: 'budget' });
    expect(await text('#dropped')).toBe('3 held segments let go undecided: 2 because your voice had not settled, 1 because too much was waiting');
    expect(await w.page.locator('#heard > li').count()).toBe(0);
  });
});
