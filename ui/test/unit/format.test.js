// Dates as the page writes them, from one formatter per format however many are written.
import { afterEach, expect, test, vi } from 'vitest';
import { clock, dayAndTime, whenText } from '../../src/page/format.js';

afterEach(() => vi.restoreAllMocks());

const now = Date.parse('2025-06-18T09:30:00+02:00');

// Each row: what is written, and what the platform's own locale calls write for it.
test.each([
  ['a time today', () => dayAndTime(Date.parse('2025-06-18T07:05:00+02:00'), now),
    () => new Date('2025-06-18T07:05:00+02:00').toLocaleTimeString([], { hour: '2-digit', minute: '2-digit' })],
  ['a time another day', () => dayAndTime(Date.parse('2025-06-16T21:40:00+02:00'), now),
    () => new Date('2025-06-16T21:40:00+02:00').toLocaleString([], { weekday: 'short', day: 'numeric', month: 'short', hour: '2-digit', minute: '2-digit' })],
  ['a calendar date', () => whenText('2025-06-20'),
    () => new Date(2025, 5, 20).toLocaleDateString([], { weekday: 'short', day: 'numeric', month: 'short' })],
  ['a clock', () => clock(Date.parse('2025-06-18T23:59:00+02:00')),
    () => new Date('2025-06-18T23:59:00+02:00').toLocaleTimeString([], { hour: '2-digit', minute: '2-digit' })],
])('%s reads as the locale writes it', (_, ours, platform) => {
  expect(ours()).toBe(platform());
});

test('a thousand dates make no new formatter once each format has one', () => {
  for (const when of ['2025-06-18T08:00:00+02:00', '2025-06-10T08:00:00+02:00']) dayAndTime(Date.parse(when), now);
  whenText('2025-06-20');
  const made = vi.spyOn(Intl, 'DateTimeFormat');
  // Each of these makes a formatter of its own inside.
  const own = ['toLocaleString', 'toLocaleTimeString', 'toLocaleDateString'].map((m) => vi.spyOn(Date.prototype, m));
  for (let i = 0; i < 1000; i++) {
    dayAndTime(now - i * 3_600_000, now);
    whenText(i % 2 ? '2025-07-01' : '2025-07-01T10:00:00+02:00');
  }
  expect(made).not.toHaveBeenCalled();
  for (const spy of own) expect(spy).not.toHaveBeenCalled();
});
