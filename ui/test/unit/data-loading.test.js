// The packer's word lists and town names arrive after it (fetched in the page): until they do,
// phrases are cleaned more strictly, never less; once they are, everyday words stay words.
import { afterEach, describe, expect, test } from 'vitest';
import { makePacket } from '../../src/packer/packet.js';
import { pack } from '../../src/packer/service.js';
import { useDataSource } from '../../src/packer/data.js';
import { readData } from '../../src/packer/data-source.js';

const AT = Date.parse('2025-06-18T09:30:00.000Z');
const cleaned = (text) => makePacket(text, { at: AT }).packet.raw_clean;
const never = () => new Promise(() => {});
// A source that answers only when told, as a fetch on a slow disk would.
function heldSource() {
  const waiting = [];
  const read = (file) => new Promise((ok) => waiting.push(() => ok(readData(file))));
  return { read, release: () => waiting.splice(0).forEach((go) => go()) };
}

afterEach(() => useDataSource(readData));

// [phrase, what stays while the data is on its way, what stays once it is here]
const CASES = [
  ['Je dois envoyer la Facture à Pierre Dubois demain.', 'Je dois envoyer la [place 1] à [person 1] demain.', 'Je dois envoyer la Facture à [person 1] demain.'],
  ['Rappelle-moi de passer à la Boulangerie avant de partir à lyon.', /^Rappelle-moi de .*à la \[place \d\] avant de .*à \[place \d\]\.$/, 'Rappelle-moi de passer à la Boulangerie avant de partir à [place 1].'],
  ['Tengo que llevar el Coche al taller en sevilla.', /el \[person 1\].* en \[place 1\]\.$/, /el Coche .*en \[place 1\]\.$/],
];

describe('while the data is on its way', () => {
  test.each(CASES)('%s', (text, loading, loaded) => {
    useDataSource(never);
    expect(cleaned(text)).toMatch(loading);
    useDataSource(readData);
    expect(cleaned(text)).toMatch(loaded);
  });

  test('a data file that cannot be read is asked for again, and meanwhile nothing leaks', () => {
    let asked = 0;
    useDataSource(() => { asked++; return Promise.reject(new Error('gone')); });
    expect(cleaned('Ich muss Kasia in lyon anrufen.')).not.toMatch(/Kasia|lyon/);
    return new Promise((ok) => setTimeout(ok, 0)).then(() => {
      cleaned('Ich muss Kasia in lyon anrufen.');
      expect(asked).toBeGreaterThan(1);
    });
  });
});

describe('a packet waits for its data', () => {
  test('until the files come', async () => {
    const source = heldSource();
    useDataSource(source.read);
    const made = pack({ id: 'd1', text: 'Tengo que llevar el Coche al taller.', at: AT }, null);
    setTimeout(source.release, 20);
    expect((await made).packet.raw_clean).toMatch(/el Coche/);
  });

  test('no longer than its limit, then cleans strictly', async () => {
    useDataSource(never);
    const made = await pack({ id: 'd2', text: 'Tengo que llevar el Coche al taller.', at: AT }, null, { dataWaitMs: 10 });
    expect(made.packet.raw_clean).not.toMatch(/Coche/);
  });

  // Czech has no list, and the guesser cannot place the English phrase: neither asks for any
  // language's words, and once the town and people's names are here neither waits for more.
  test.each([
    ['Slíbil jsem Radkovi, že ho vyzvednu.', /^Slíbil jsem \[\w+ 1\], že ho vyzvednu\.$/],
    ["We're going to repaint the hallway on Saturday.", /repaint the hallway/],
  ])('a phrase in no listed language waits for no word list: %s', async (text, stays) => {
    const asked = [];
    useDataSource((file) => { asked.push(file); return /^words-/.test(file) ? never() : readData(file); });
    const made = await pack({ id: 'd3', text, at: AT }, null, { dataWaitMs: 60_000 });
    expect(made.packet.raw_clean).toMatch(stays);
    expect(asked.filter((f) => /^words-/.test(f) && f !== 'words-en.txt')).toEqual([]);
  });
});
