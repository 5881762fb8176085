import { describe, expect, test } from 'vitest';
import { findTimes } from '../../src/packer/when.js';
import { LEXICONS, timeLexicons } from '../../src/packer/lexicons/index.js';

// Wednesday 18 June 2025, 11:30 in Berlin (UTC+2), where these tests run.
const REF = new Date('2025-06-18T09:30:00.000Z');
const first = (lang, text) => findTimes(text, REF, timeLexicons(lang))[0];

describe('clock times said in words keep their hour', () => {
  test.each([
    ['en', 'call mum at half past five', '2025-06-18T15:30:00.000Z', 'at half past five'],
    ['en', 'the train leaves at quarter to seven', '2025-06-18T16:45:00.000Z'],
    ['en', 'meet Sam six thirty tomorrow', '2025-06-19T16:30:00.000Z', 'six thirty tomorrow'],
    ['en', 'ring the vet at ten past nine in the morning', '2025-06-19T07:10:00.000Z'],
    ['en', "pick up the kids at three o'clock", '2025-06-18T13:00:00.000Z'],
    // A time past today's is tomorrow's.
    ['en', 'feed the cat at ten in the morning', '2025-06-19T08:00:00.000Z'],
    ['de', 'Ich hole dich um halb sechs ab', '2025-06-18T15:30:00.000Z', 'um halb sechs'],
    ['de', 'morgen um viertel vor acht abends', '2025-06-19T17:45:00.000Z'],
    ['fr', 'demain à dix-huit heures', '2025-06-19T16:00:00.000Z', 'demain à dix-huit heures'],
    ['fr', 'à sept heures et demie', '2025-06-18T17:30:00.000Z'],
    ['es', 'mañana a las cinco y media', '2025-06-19T15:30:00.000Z'],
    ['es', 'a la una menos cuarto', '2025-06-18T10:45:00.000Z'],
    ['it', 'domani alle otto di sera', '2025-06-19T18:00:00.000Z'],
    ['pt', 'sexta às 19h', '2025-06-20T17:00:00.000Z'],
    ['nl', 'morgen om half zes', '2025-06-19T15:30:00.000Z'],
    // 8:15 has passed today, and nothing puts it in the evening.
    ['nl', 'om kwart over acht', '2025-06-19T06:15:00.000Z'],
    ['nl', 'eten om kwart over acht', '2025-06-18T18:15:00.000Z'],
    ['pl', 'jutro o wpół do szóstej', '2025-06-19T15:30:00.000Z'],
    ['pl', 'w piątek o osiemnastej', '2025-06-20T16:00:00.000Z'],
  ])('%s: %s', (lang, text, when, said) => {
    const t = first(lang, text);
    expect(t?.when).toBe(when);
    expect(t.hourKnown).toBe(true);
    if (said) expect(t.text).toBe(said);
  });
});

describe('the part of the day a bare hour belongs to', () => {
  test.each([
    // Meals, tables and pick-ups are in the evening...
    ['en', 'a table for Friday at 8', '2025-06-20T18:00:00.000Z'],
    ['en', 'dinner with Ana at nine', '2025-06-18T19:00:00.000Z'],
    ['de', 'Tisch für Samstag um acht reservieren', '2025-06-21T18:00:00.000Z'],
    ['es', 'cena el viernes a las nueve', '2025-06-20T19:00:00.000Z'],
    // ...a breakfast, an hour said with its morning, and other plans' hours up to 7 are not.
    ['en', 'breakfast meeting on Friday at 8', '2025-06-20T06:00:00.000Z'],
    ['en', 'book the table for 8 am on Friday', '2025-06-20T06:00:00.000Z'],
    ['en', 'call the bank tomorrow at 10', '2025-06-19T08:00:00.000Z'],
    ['en', 'send it at 4', '2025-06-18T14:00:00.000Z'],
  ])('%s: %s', (lang, text, when) => {
    expect(first(lang, text)?.when).toBe(when);
  });
});

describe('words that are no times', () => {
  test.each([
    ['en', 'Tell Ingrid the keys are at 14 Elm Road'],
    ['en', 'We agreed that Sven takes the night shift'],
    ['en', 'The plumber charges by the hour'],
    ['fr', 'On a décidé de repeindre la cuisine en bleu'],
  ])('%s: %s', (lang, text) => {
    expect(findTimes(text, REF, timeLexicons(lang))).toEqual([]);
  });

  test('a phrase of no known language is read with every language\'s clock and dates', () => {
    expect(timeLexicons('und')).toEqual(Object.values(LEXICONS));
    expect(first('und', 'Vou ligar às cinco e meia')?.when).toBe('2025-06-18T15:30:00.000Z');
  });
});
