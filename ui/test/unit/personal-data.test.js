// The table of phrases with other people's data: none of it left outside a tag, no tag inside a
// word, at most 3 % of the words worth keeping lost.
import { describe, it, expect } from 'vitest';
import { CASES } from '../data/personal-data-cases.js';
import { check } from '../data/personal-data-check.js';

describe('personal data', () => {
  const results = CASES.map((c) => ({ c, r: check(c) }));
  it.each(results.map(({ c, r }) => [c.said, r]))('%s', (said, r) => {
    expect(r.inside, r.tagged).toBe(false);
  });
  it('leaves no datum outside a tag', () => {
    const leaks = results.filter(({ r }) => r.leaked.length).map(({ c, r }) => `${c.lang}: ${r.tagged} (${r.leaked.map((d) => `${d.kind} ${d.word}`).join(', ')})`);
    expect(leaks, leaks.join('\n')).toEqual([]);
  });
  it('keeps the words worth keeping', () => {
    const keep = results.reduce((n, { c }) => n + c.keep.length, 0);
    const lost = results.reduce((n, { r }) => n + r.lost.length, 0);
    expect(lost / keep).toBeLessThanOrEqual(0.03);
  });
});
