// What the page shows of the inbox search, the voice's state, errors, the demo and the version.
import { readFileSync } from 'node:fs';
import { describe, expect, test } from 'vitest';
import { packetMatches, shownPackets } from '../../src/page/search.js';
import { voicePhase, agoText } from '../../src/page/voice_state.js';
import { demoOf, keptError, teachWaits } from '../../src/page/page_rules.js';
import { versionText, PARTS } from '../../src/page/panels/about.js';
import pkg from '../../package.json';

const p = (id, summary, more = {}) => ({ id, summary, ...more });

describe('inbox search', () => {
  const packet = p('1', 'Call [person 1] back', { raw_clean: 'call Anna back', facts: ['Anna is away'], promises: [{ text: 'Ring the DENTIST', when: '2025-06-20' }], category: 'task' });
  test.each([
    ['anna', true], ['ANNA', true], ['dentist', true], ['task', true], ['  back ', true], ['', true],
    ['2025-06-20', false], ['id', false], ['bob', false],
  ])('%j matches: %s', (query, found) => {
    expect(packetMatches(packet, query)).toBe(found);
  });

  test('the page\'s matches first, then older ones only the whole inbox held, none twice', () => {
    const state = {
      packets: [p('3', 'milk'), p('2', 'bread'), p('1', 'more milk')],
      search: { query: 'milk', found: { query: 'milk', packets: [p('3', 'milk'), p('0', 'old milk'), { id: 7 }, p('x', 'no match')] } },
    };
    expect(shownPackets(state).map((x) => x.id)).toEqual(['3', '1', '0']);
    // An answer to an earlier query adds nothing; no query shows everything.
    state.search.query = 'mil';
    expect(shownPackets(state).map((x) => x.id)).toEqual(['3', '1']);
    state.search.query = ' ';
    expect(shownPackets(state)).toBe(state.packets);
  });
});

describe('the voice', () => {
  test.each([
    [{ enrolled: true, loaded: false, progress: null }, 'learned'],
    [{ enrolled: false, loaded: true, progress: null }, 'learning'],
    [{ enrolled: false, loaded: false, progress: { seconds: 3 } }, 'learning'],
    [{ enrolled: false, loaded: false, progress: null }, 'loading'],
  ])('%j is %s, for the title bar and the card alike', (state, phase) => {
    expect(voicePhase(state)).toBe(phase);
  });

  test.each([
    [0, 'just now'], [59_999, 'just now'], [60_000, 'a minute ago'], [5 * 60_000 + 10, '5 minutes ago'],
    [60 * 60_000, 'an hour ago'], [3 * 60 * 60_000, '3 hours ago'], [-5000, 'just now'],
  ])('learned %i ms ago: %s', (age, text) => {
    expect(agoText(1_000_000_000, 1_000_000_000 + age)).toBe(text);
  });
});

describe('errors', () => {
  const models = { kind: 'models', text: 'could not load the speech models' };
  const mic = { kind: 'microphone', text: 'no access to the microphone' };
  test.each([
    [models, mic, models], [models, { ...models, text: 'again' }, { ...models, text: 'again' }],
    [mic, models, models], [null, mic, mic], [mic, { kind: 'other', text: 'x' }, { kind: 'other', text: 'x' }],
  ])('%j then %j shows %j', (current, incoming, shown) => {
    expect(keptError(current, incoming)).toEqual(shown);
  });
});

describe('teaching the voice', () => {
  const models = { kind: 'models', text: 'could not load the speech models' };
  // A models error outlasts a "loaded" kept from before a reload: it is the newer word.
  test.each([
    [{ loaded: false, error: null }, /load/], [{ loaded: false, error: models }, /missing/],
    [{ loaded: true, error: models }, /missing/], [{ loaded: true, error: null }, null],
    [{ loaded: true, error: { kind: 'microphone', text: 'no access' } }, null],
  ])('%j waits: %s', (state, why) => {
    if (why) expect(teachWaits(state)).toMatch(why);
    else expect(teachWaits(state)).toBeNull();
  });
});

describe('demo and about', () => {
  test.each([
    [{ dataHome: '/tmp/d/data' }, { dataHome: '/tmp/d/data' }], [undefined, null], [true, null], [{ dataHome: 3 }, null],
  ])('demo %j reads as %j', (demo, read) => {
    expect(demoOf(demo)).toEqual(read);
  });

  test('the native side\'s version, else the page\'s own', () => {
    expect(versionText('0.2.0')).toBe('Version 0.2.0');
    expect(versionText('')).toBe(`Version ${pkg.version}`);
    expect(pkg.version).toMatch(/^\d+\.\d+\.\d+$/);
  });

  test('the page\'s own libraries are named with their licences', () => {
    const named = Object.fromEntries(PARTS);
    for (const dep of Object.keys(pkg.dependencies)) {
      const { license } = JSON.parse(readFileSync(new URL(`../../node_modules/${dep}/package.json`, import.meta.url), 'utf8'));
      expect(named).toHaveProperty(dep, license);
    }
  });
});
