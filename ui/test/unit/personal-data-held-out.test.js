// The held-out phrases: measured, not held to a figure, since tuning on them would spoil the
// measure (the third to sixth sets have since been tuned on; the seventh to ninth never were). The test prints what
// leaked by kind and by language, and the kept words lost.
import { describe, it, expect } from 'vitest';
import { CASES as first } from '../data/personal-data-held-out.js';
import { CASES as second } from '../data/second-held-out.js';
import { CASES as third } from '../data/third-held-out.js';
import { CASES as fourth } from '../data/fourth-held-out.js';
import { CASES as fifth } from '../data/fifth-held-out.js';
import { CASES as sixth } from '../data/sixth-held-out.js';
import { CASES as seventh } from '../data/seventh-held-out.js';
import { CASES as eighth } from '../data/eighth-held-out.js';
import { CASES as ninth } from '../data/ninth-held-out.js';
import { figures } from '../data/personal-data-check.js';

describe('held-out personal data', () => {
  it.each([['held-out', first], ['second held-out', second], ['third held-out', third], ['fourth held-out', fourth], ['fifth held-out', fifth], ['sixth held-out', sixth], ['seventh held-out', seventh], ['eighth held-out', eighth], ['ninth held-out', ninth]])('%s: runs over every phrase and prints its figures', (name, cases) => {
    const f = figures(cases);
    const kinds = Object.entries(f.kinds).map(([k, v]) => `${k} ${v.leaked}/${v.data}`).join(', ');
    const langs = Object.entries(f.langs).map(([l, v]) => `${l} ${v.leaked}/${v.data}`).join(', ');
    console.log(`${name}: ${f.leaking.length} of ${cases.length} phrases leak\n  by kind: ${kinds}\n  by language: ${langs}\n  kept words lost ${f.lost} of ${f.keep}${f.threw.length ? `\n  threw on ${f.threw.length}: ${f.threw.map(({ c, r }) => `"${c.said}" (${r.threw})`).join('; ')}` : ''}`);
    expect(Object.values(f.langs).reduce((n, l) => n + l.phrases, 0)).toBe(cases.length);
  });
});
