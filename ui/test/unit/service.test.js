// The optional service, against a stand-in OpenAI-compatible server on 127.0.0.1.
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import { createServer } from 'node:http';
import { pack, chatUrl } from '../../src/packer/service.js';

const AT = Date.parse('2025-06-18T09:30:00.000Z');
const THOUGHT = { id: 'T1', text: "I'll send Anna the report by Friday.", at: AT };

let server, base, reply, requests;
beforeAll(async () => {
  server = createServer((req, res) => {
    let body = '';
    req.on('data', (c) => { body += c; });
    req.on('end', () => {
      requests.push({ url: req.url, auth: req.headers.authorization, body: JSON.parse(body) });
      reply(res);
    });
  });
  await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
  base = `http://127.0.0.1:${server.address().port}/v1`;
});
afterAll(() => new Promise((ok) => { server.closeAllConnections(); server.close(ok); }));

const service = (more = {}) => ({ on: true, endpoint: base, model: 'tiny', key: 'sk-test', zdr: false, ...more });
const answer = (content, status = 200) => (res) => {
  res.writeHead(status, { 'Content-Type': 'application/json' });
  res.end(JSON.stringify({ choices: [{ message: { role: 'assistant', content: typeof content === 'string' ? content : JSON.stringify(content) } }] }));
};
const GOOD = {
  summary: 'Promised [person 1] the report before the weekend.',
  facts: ['[person 1] is waiting for the report.'],
  promises: [{ text: 'send the report to [person 1]', when: '2025-06-20' }],
};

async function run(make, svc = service(), options = {}) {
  requests = [];
  reply = make;
  return pack(THOUGHT, svc, options);
}

describe('service set up', () => {
  test('improves summary, facts and promises of the tagged text only; zdr only when marked so', async () => {
    const local = await pack(THOUGHT, { on: false });
    const made = await run(answer(GOOD), service({ zdr: true }));
    expect(made.packet).toEqual({ ...local.packet, ...GOOD, channel: 'zdr' });

    const [request] = requests;
    expect(request.url).toBe('/v1/chat/completions');
    expect(request.auth).toBe('Bearer sk-test');
    expect(request.body.model).toBe('tiny');
    const sent = JSON.stringify(request.body);
    expect(sent).toContain('[person 1]');
    expect(sent).not.toContain('Anna');

    const plain = await run(answer(GOOD), service({ zdr: false }));
    expect(plain.packet.channel).toBe('standard');
    expect(plain.packet.summary).toBe(GOOD.summary);
  });

  test('an answer wrapped in a code fence is read; a time not offered is dropped', async () => {
    const made = await run(answer('```json\n' + JSON.stringify({ ...GOOD, promises: [{ text: 'send it', when: 'next year' }] }) + '\n```'));
    expect(made.packet.summary).toBe(GOOD.summary);
    expect(made.packet.promises).toEqual([{ text: 'send it', when: '' }]);
  });

  test.each([
    ['a server error', answer(GOOD, 500)],
    ['a body that is not JSON', (res) => { res.writeHead(200); res.end('<html>'); }],
    ['an answer that is not an object', answer('I cannot help with that.')],
    ['a name the tags hid', answer({ ...GOOD, summary: 'Promised Anna the report.' })],
    ['a tag the packet does not have', answer({ ...GOOD, facts: ['[person 2] called.'] })],
    ['a figure', answer({ ...GOOD, promises: [{ text: 'send 3 copies', when: '' }] })],
    ['an empty summary', answer({ ...GOOD, summary: '' })],
    ['the connection dropped', (res) => res.socket.destroy()],
  ])('%s leaves the local packet', async (_, make) => {
    const local = await pack(THOUGHT, { on: false });
    const made = await run(make);
    expect(requests).toHaveLength(1);
    expect(made).toEqual(local);
    expect(made.packet.channel).toBe('standard');
  });

  test('a service that does not answer in time leaves the local packet', async () => {
    const local = await pack(THOUGHT, { on: false });
    const made = await run(() => { /* never answers */ }, service(), { timeoutMs: 200 });
    expect(made).toEqual(local);
  });
});

describe('service not set up', () => {
  test.each([
    ['switched off', { ...service(), on: false }],
    ['no endpoint', { ...service(), endpoint: '' }],
    ['no model', { ...service(), model: '' }],
  ])('%s: nothing leaves the machine', async (_, svc) => {
    const made = await run(answer(GOOD), svc);
    expect(requests).toHaveLength(0);
    expect(made.packet.summary).toBe('Promised to send [person 1] the report by Friday.');
  });

  test('a filler makes no packet and no request', async () => {
    requests = [];
    expect(await pack({ id: 'x', text: 'um, okay', at: AT }, service())).toBeNull();
    expect(requests).toHaveLength(0);
  });
});

test.each([
  ['http://127.0.0.1:8080/v1', 'http://127.0.0.1:8080/v1/chat/completions'],
  ['https://api.example.org/v1/', 'https://api.example.org/v1/chat/completions'],
  ['http://localhost:11434/v1/chat/completions', 'http://localhost:11434/v1/chat/completions'],
])('endpoint %s is called at %s', (endpoint, url) => {
  expect(chatUrl(endpoint)).toBe(url);
});
