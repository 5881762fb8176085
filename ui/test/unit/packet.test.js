import { describe, expect, test } from 'vitest';
import { makePacket, CATEGORIES } from '../../src/packer/packet.js';
import { hasLooseDigits } from '../../src/packer/tagger.js';

// Wednesday 18 June 2025, 11:30 in Berlin, where these tests run.
const AT = Date.parse('2025-06-18T09:30:00.000Z');

const texts = (p) => [p.summary, p.raw_clean, ...p.facts, ...p.promises.map((q) => q.text)];

// phrase, what must not survive in any text, and what the packet must say.
const CASES = [
  {
    said: "I'll send Anna the report by Friday.",
    secret: ['Anna'],
    category: 'promise', importance: 3,
    raw: "I'll send [person 1] the report by Friday.",
    promises: [{ text: 'send [person 1] the report by Friday', when: '2025-06-20' }],
    reminders: [{ at: '2025-06-20T07:00:00Z', body: 'Send Anna the report by Friday' }],
  },
  {
    said: 'Call Dr. Martin Keller tomorrow at 3 pm about the lease.',
    secret: ['Martin', 'Keller', '3'],
    category: 'task', importance: 2,
    raw: 'Call Dr. [person 1] [time 1] about the lease.',
    promises: [],
    reminders: [{ at: '2025-06-19T13:00:00Z', body: 'Call Dr. Martin Keller tomorrow at 3 pm about the lease' }],
  },
  {
    said: 'Um, so, I promised Olga I would call her back in two weeks.',
    secret: ['Olga', 'two'],
    category: 'promise', importance: 3,
    promises: [{ text: 'call her back [date 1] (to [person 1])', when: '2025-07-02' }],
  },
  {
    said: "I'm going to pick up Lena from school at 4.",
    secret: ['Lena', '4'],
    category: 'promise', importance: 3,
    // No am or pm: the afternoon of the same day.
    promises: [{ text: 'pick up [person 1] from school [time 1]', when: '2025-06-18T14:00:00.000Z' }],
  },
  {
    said: 'Tomorrow I will email the contract to Priya.',
    secret: ['Priya'],
    category: 'promise', importance: 3,
    promises: [{ text: 'email the contract to [person 1] tomorrow', when: '2025-06-19' }],
  },
  {
    said: 'Remind me to pay Sarah two hundred dollars next Monday.',
    secret: ['Sarah', 'two hundred', 'dollars'],
    category: 'task', importance: 2,
    raw: 'Remind me to pay [person 1] [amount 1] next Monday.',
    reminders: [{ at: '2025-06-23T07:00:00Z', body: 'Pay Sarah two hundred dollars next Monday' }],
  },
  {
    said: 'My new address is 42 Baker Street, London.',
    secret: ['42', 'Baker', 'London'],
    category: 'fact', importance: 2,
    raw: 'My new address is [address 1], [place 1].',
    facts: ['My new address is [address 1], [place 1].'],
  },
  {
    said: "Tom's number is 555 867 5309 and his email is tom.jones@example.com.",
    secret: ['Tom', '555', '5309', 'tom.jones', 'example.com'],
    category: 'fact', importance: 2,
    raw: "[person 1]'s number is [phone 1] and his email is [email 1].",
  },
  {
    said: "Anna's phone is five five five one two three four five six.",
    secret: ['Anna', 'five'],
    category: 'fact', importance: 2,
    raw: "[person 1]'s phone is [phone 1].",
  },
  {
    said: 'Email me at john dot smith at gmail dot com.',
    secret: ['john', 'smith', 'gmail'],
    category: 'task',
    raw: 'Email me at [email 1].',
  },
  {
    said: 'My card number is 4111 1111 1111 1111 and the card ending in 4242 is expired.',
    secret: ['4111', '4242'],
    category: 'fact',
    raw: 'My card number is [card 1] and the card ending in [card 2] is expired.',
  },
  {
    said: 'Her IBAN is DE89 3704 0044 0532 0130 00 and her account number is 12345678.',
    secret: ['DE89', '3704', '12345678'],
    category: 'fact',
    raw: 'Her IBAN is [account 1] and her account number is [account 2].',
  },
  {
    said: 'The rent is $1,450 and it goes up by 3% in 2026.',
    secret: ['1,450', '3', '2026'],
    category: 'fact', importance: 2,
  },
  {
    said: 'Tell Kwame that the budget is 12,500 euros.',
    secret: ['Kwame', '12,500', 'euros'],
    category: 'task',
    raw: 'Tell [person 1] that the budget is [amount 1].',
  },
  {
    said: 'Martin Keller said Martin would come, so ask Keller and Jonas again.',
    secret: ['Martin', 'Keller', 'Jonas'],
    // One person said three ways keeps one tag; another person gets the next number.
    raw: '[person 1] said [person 1] would come, so ask [person 1] and [person 2] again.',
  },
  {
    said: 'Meet Priya and Jonas in Berlin on the 3rd of July at noon.',
    secret: ['Priya', 'Jonas', 'Berlin', '3rd'],
    category: 'task', importance: 2,
    raw: 'Meet [person 1] and [person 2] in [place 1] on the [time 1].',
  },
  {
    said: 'We decided to move the launch to March 5th.',
    secret: ['5th'],
    category: 'decision', importance: 2,
    summary: 'Decided to move the launch to [date 1].',
  },
  {
    said: "Let's go with the smaller office.",
    category: 'decision', importance: 2,
    summary: 'Decided: go with the smaller office.',
  },
  {
    said: 'What if we ran the workshop in Lisbon?',
    secret: ['Lisbon'],
    category: 'idea', importance: 1,
  },
  {
    said: 'Should we hire another designer this year?',
    category: 'question', importance: 2,
  },
  {
    said: 'Urgent: the server is down, I need to restart it now.',
    category: 'task', importance: 3,
  },
  {
    said: 'The weather was lovely on the walk home.',
    category: 'fact', importance: 1,
  },
  {
    said: 'Remind me at 7 tonight to call Grandma.',
    secret: ['7'],
    category: 'task', importance: 3,
    summary: 'To do: call Grandma [time 1].',
    reminders: [{ at: '2025-06-18T17:00:00Z', body: 'Call Grandma at 7 tonight' }],
  },
  {
    said: 'I owe Ben 50 bucks.',
    secret: ['Ben', '50'],
    category: 'promise', importance: 3,
    promises: [{ text: 'pay back [person 1] [amount 1]', when: '' }],
  },
  {
    said: 'We will pay the deposit of 2.5k by the end of the month.',
    secret: ['2.5'],
    promises: [{ text: 'pay the deposit of [number 1] by the end of the month', when: '2025-06-30' }],
  },
  {
    said: 'Her mobile is +49 170 1234567, the office is at Torstraße 12, 10115 Berlin.',
    secret: ['170', '1234567', 'Torstraße', '10115', 'Berlin'],
    raw: 'Her mobile is [phone 1], the office is at [address 1], [number 1] [place 1].',
  },
  {
    said: 'Send it to ANNA.SMITH@EXAMPLE.ORG please.',
    secret: ['anna', 'example'],
    raw: 'Send it to [email 1] please.',
  },
  {
    said: 'Tell Kwame that Zorblat called.',
    secret: ['Kwame', 'Zorblat'],
    raw: 'Tell [person 1] that [person 2] called.',
  },
  // Capitalised things and the word "one" are not personal data.
  { said: 'Send the slides to the team on Slack.', raw: 'Send the slides to the team on Slack.', category: 'task' },
  { said: 'I need to finish the Python script.', raw: 'I need to finish the Python script.', category: 'task' },
  { said: 'The new design is much better than the old one.', raw: 'The new design is much better than the old one.' },
  {
    said: 'Note to self: the garage code is 4471.',
    secret: ['4471'],
    category: 'fact',
  },
  {
    said: 'Zorblat wants the contract signed quickly.',
    secret: ['Zorblat'],
    raw: '[person 1] wants the contract signed quickly.',
  },
];

describe('packets from phrases', () => {
  test.each(CASES)('$said', (c) => {
    const made = makePacket(c.said, { at: AT, id: 'fixed' });
    expect(made).not.toBeNull();
    const { packet: p } = made;
    expect(Object.keys(p).sort()).toEqual(['category', 'channel', 'facts', 'id', 'importance', 'promises', 'raw_clean', 'summary', 'ts'].sort());
    expect(p.ts).toBe('2025-06-18T09:30:00.000Z');
    expect(CATEGORIES).toContain(p.category);
    expect([1, 2, 3]).toContain(p.importance);
    expect(p.channel).toBe('standard');
    for (const q of p.promises) expect(Object.keys(q).sort()).toEqual(['text', 'when']);
    for (const t of texts(p)) {
      expect(typeof t).toBe('string');
      expect(hasLooseDigits(t), t).toBe(false);
      for (const s of c.secret ?? []) expect(t.toLowerCase(), `"${s}" in "${t}"`).not.toContain(s.toLowerCase());
    }
    if (c.category) expect(p.category).toBe(c.category);
    if (c.importance) expect(p.importance).toBe(c.importance);
    if (c.raw) expect(p.raw_clean).toBe(c.raw);
    if (c.summary) expect(p.summary).toBe(c.summary);
    if (c.facts) expect(p.facts).toEqual(c.facts);
    if (c.promises) expect(p.promises).toEqual(c.promises);
    if (c.reminders) expect(made.reminders).toEqual(c.reminders);
  });

  test('a long summary is never cut between the halves of a character', () => {
    for (const said of ['Remember x' + '😀'.repeat(120) + '.', 'Remember ' + '😀'.repeat(120) + '.', 'Remember xy' + '𝔸'.repeat(120) + '.']) {
      const { packet } = makePacket(said, { at: AT, id: 'p' }) ?? { packet: null };
      if (!packet) continue;
      expect(packet.summary.length).toBeLessThanOrEqual(200);
      for (const text of texts(packet)) expect(text.isWellFormed(), text).toBe(true);
    }
  });

  test('a time said is resolved against the moment of the packet, not the clock', () => {
    const later = Date.parse('2025-12-30T20:00:00.000Z');
    const { packet } = makePacket("I'll call the bank tomorrow at 9 am.", { at: later });
    expect(packet.ts).toBe('2025-12-30T20:00:00.000Z');
    expect(packet.promises).toEqual([{ text: 'call the bank [time 1]', when: '2025-12-31T08:00:00.000Z' }]);
  });

  test('a reminder is only made for a time still to come', () => {
    const made = makePacket('I need to call the plumber at 9 am today.', { at: AT });
    expect(made.packet.category).toBe('task');
    expect(made.reminders).toEqual([]);
  });

  test('a thought of several sentences is named by its promise, and keeps its facts', () => {
    const { packet } = makePacket('The meeting with Tom is on Friday at 10. I will bring the slides.', { at: AT });
    expect(packet.category).toBe('promise');
    expect(packet.summary).toBe('Promised to bring the slides.');
    expect(packet.facts).toEqual(['The meeting with [person 1] is [time 1].']);
    expect(packet.promises).toEqual([{ text: 'bring the slides', when: '' }]);
  });

  test('fillers and stutters leave the cleaned phrase', () => {
    const { packet } = makePacket('um so I I need to uh buy milk and eggs', { at: AT });
    expect(packet.raw_clean).toBe('I need to buy milk and eggs.');
    expect(packet.summary).toBe('To do: buy milk and eggs.');
  });
});

describe('what makes no packet', () => {
  test.each([
    'Okay.', 'um yeah', 'Uh-huh, right.', 'Thank you very much.', 'Let me think.', 'Hmm, okay, so.',
    'and the report for', 'Testing one two three.', 'Yes, yes, definitely.', '', '   ',
  ])('%j', (said) => {
    expect(makePacket(said, { at: AT })).toBeNull();
  });
});
