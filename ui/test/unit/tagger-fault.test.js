// A fault in the cleaning rules must not lose the thought or let its data through.
import { describe, it, expect, vi } from 'vitest';

vi.mock('../../src/packer/words.js', async (original) => ({
  ...(await original()),
  findWordData: () => { throw new Error('a rule went wrong'); },
}));

const { findSpans, assignTags, tagRange } = await import('../../src/packer/tagger.js');
const { makePacket } = await import('../../src/packer/packet.js');

describe('a fault in the rules', () => {
  it('tags every word but the little ones', () => {
    vi.spyOn(console, 'error').mockImplementation(() => {});
    const said = 'Call Anneliese Vogt about the 2 keys';
    const tagged = tagRange(said, assignTags(findSpans(said)));
    expect(tagged).not.toMatch(/Anneliese|Vogt|the 2/);
    expect(tagged).toMatch(/\babout the\b/);
    const packet = makePacket(said, { at: Date.parse('2025-06-18T10:00:00Z') });
    expect(JSON.stringify(packet)).not.toMatch(/Anneliese|Vogt/);
  });
});
