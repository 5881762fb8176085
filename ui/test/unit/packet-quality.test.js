// The packets of the tuning phrases, per language, against the goals: categories right, the
// promises found and the fillers dropped. The rows that miss are printed with the failure.
import { describe, expect, test } from 'vitest';
import { score } from '../phrases/score.js';
import { tuning } from '../phrases/tuning.js';

const figures = score(tuning);

describe('packets of the tuning phrases', () => {
  test.each(Object.keys(figures))('%s', (lang) => {
    const f = figures[lang];
    const wrong = JSON.stringify(f.wrong, null, 1);
    expect(f.categories.of, 'phrases').toBeGreaterThanOrEqual(8);
    expect(f.fillers.of, 'fillers').toBeGreaterThanOrEqual(3);
    expect(f.categories.rate, wrong).toBeGreaterThanOrEqual(0.95);
    expect(f.promises.rate, wrong).toBeGreaterThanOrEqual(0.95);
    expect(f.fillers.rate, wrong).toBeGreaterThanOrEqual(0.97);
  });

  test('every phrase that is not a filler makes a packet, and its time is read', () => {
    const all = Object.values(figures).flatMap((f) => f.wrong);
    expect(all.filter((r) => !r.filler && !r.kept)).toEqual([]);
    const when = Object.values(figures).reduce((a, f) => [a[0] + f.when.n, a[1] + f.when.of], [0, 0]);
    expect(when[0] / when[1], JSON.stringify(all.filter((r) => !r.when))).toBeGreaterThanOrEqual(0.95);
  });
});
