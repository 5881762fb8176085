// Joining "heard" results into thoughts, the most a text waits, and what survives a restart.
import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { Thoughts, SETTLE_MS, MAX_WAIT_MS } from '../../src/page/thoughts.js';
import { createStorage } from '../../src/page/storage.js';
import { readSettings } from '../../src/page/settings.js';

function memory() {
  const map = new Map();
  return { getItem: (k) => (map.has(k) ? map.get(k) : null), setItem: (k, v) => map.set(k, String(v)), map };
}

let backend, storage, done;
function thoughts(process = async (t) => { done.push(t.text); }) {
  return new Thoughts({ storage, process, now: () => Date.now() });
}
beforeEach(() => {
  vi.useFakeTimers({ now: new Date('2025-06-18T09:30:00.000Z') });
  backend = memory();
  storage = createStorage(backend);
  done = [];
});
afterEach(() => vi.useRealTimers());

describe('joining', () => {
  // Each row: pieces as [text, start, duration], and the thoughts they make.
  test.each([
    ['a sentence and a lower-case continuation', [['Call the bank', 0, 1], ['about the mortgage.', 1.3, 1.2]], ['Call the bank about the mortgage.']],
    ['a finished sentence and a conjunction', [['I will buy bread.', 0, 1], ['And some milk.', 1.5, 1]], ['I will buy bread. And some milk.']],
    ['two finished sentences', [['I will buy bread.', 0, 1], ['The car needs air.', 1.2, 1]], ['I will buy bread.', 'The car needs air.']],
    ['a long pause between them', [['Call the bank', 0, 1], ['about the mortgage.', 4, 1]], ['Call the bank', 'about the mortgage.']],
    ['a new stream (its time went back)', [['Call the bank', 30, 1], ['about the mortgage.', 0.2, 1]], ['Call the bank', 'about the mortgage.']],
  ])('%s', async (_, pieces, expected) => {
    const t = thoughts();
    for (const [text, start, duration] of pieces) t.add({ text, start, duration });
    await vi.runAllTimersAsync();
    expect(done).toEqual(expected);
  });

  test('a thought is complete after a quiet moment', async () => {
    const t = thoughts();
    t.add({ text: 'Pick up the parcel', start: 0, duration: 1 });
    await vi.advanceTimersByTimeAsync(SETTLE_MS - 10);
    expect(done).toEqual([]);
    await vi.advanceTimersByTimeAsync(20);
    expect(done).toEqual(['Pick up the parcel']);
  });

  test('no text waits longer than the limit, even when the speaker never pauses', async () => {
    const calls = [];
    const t = thoughts(async (th) => { calls.push({ waited: Date.now() - th.at, text: th.text }); });
    for (let i = 0; i < 12; i++) {
      t.add({ text: 'and then some more', start: i * 1.1, duration: 1 });
      await vi.advanceTimersByTimeAsync(1000);
    }
    await vi.runAllTimersAsync();
    expect(calls.length).toBeGreaterThan(1);
    for (const c of calls) expect(c.waited).toBeLessThanOrEqual(MAX_WAIT_MS);
    expect(calls.map((c) => c.text).join(' ').split('and then').length - 1).toBe(12);
  });
});

describe('restart', () => {
  test('open pieces and thoughts on their way are processed by the next run, once', async () => {
    const stuck = thoughts(() => new Promise(() => {})); // dies before its packet is stored
    stuck.add({ text: 'Book the flights', start: 0, duration: 1 });
    await vi.advanceTimersByTimeAsync(SETTLE_MS + 10);
    stuck.add({ text: 'Renew the passport.', start: 10, duration: 1 });
    const { inFlight } = JSON.parse(backend.getItem('pellomar.pending'));
    vi.clearAllTimers(); // the page is gone

    const next = thoughts(async (t) => { done.push(t); });
    next.restore();
    await vi.runAllTimersAsync();
    expect(done.map((t) => t.text)).toEqual(['Book the flights', 'Renew the passport.']);
    expect(done[0].id).toBe(inFlight[0].id); // the same packet id as before the restart
    expect(JSON.parse(backend.getItem('pellomar.pending'))).toEqual({ pieces: [], inFlight: [] });

    const again = thoughts();
    again.restore();
    await vi.runAllTimersAsync();
    expect(done).toHaveLength(2);
  });

  test('a thought whose processing failed is tried again by the next run', async () => {
    const failing = thoughts(async () => { throw new Error('the packet maker did not load'); });
    failing.add({ text: 'Order the new tyres.', start: 0, duration: 1 });
    await vi.runAllTimersAsync();
    vi.clearAllTimers();
    const next = thoughts();
    next.restore();
    await vi.runAllTimersAsync();
    expect(done).toEqual(['Order the new tyres.']);
  });

  test.each([
    ['not JSON', '{'],
    ['the wrong shape', '{"pieces": 3}'],
    ['pieces without text', '{"pieces": [{"start": 1}], "inFlight": [{"id": 5}]}'],
  ])('stored state that is %s is ignored', async (_, text) => {
    backend.setItem('pellomar.pending', text);
    const t = thoughts();
    t.restore();
    await vi.runAllTimersAsync();
    expect(done).toEqual([]);
  });
});

describe('settings', () => {
  test('read back as saved, with defaults for what is missing or of the wrong type', () => {
    expect(readSettings(storage)).toEqual({ service: { on: false, endpoint: '', model: '', key: '', zdr: false }, remindMe: true });
    storage.set('settings', { service: { on: true, endpoint: 'http://127.0.0.1:1/v1', model: 7, key: 'k', zdr: 'yes' }, remindMe: false });
    expect(readSettings(createStorage(backend))).toEqual({
      service: { on: true, endpoint: 'http://127.0.0.1:1/v1', model: '', key: 'k', zdr: false }, remindMe: false,
    });
  });

  test('the autostart switch is not the page\'s to keep, whatever an earlier page saved', () => {
    storage.set('settings', { openAtLogin: true, autostart: true });
    expect(readSettings(storage)).not.toHaveProperty('autostart');
    expect(readSettings(storage)).not.toHaveProperty('openAtLogin');
  });

  test('a storage that refuses writes does not stop the page', () => {
    const full = createStorage({ getItem: () => null, setItem: () => { throw new Error('quota'); } });
    expect(() => full.set('settings', {})).not.toThrow();
    expect(full.get('settings', 'default')).toBe('default');
  });
});
