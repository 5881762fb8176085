// End to end: the official MCP TypeScript client starts pellomar-mcp over stdio, initialises,
// lists the tools and calls both, and every answer is checked.
// Usage: node sdk_client.mjs PELLOMAR_MCP CLIENT_DEPS_FOLDER
import assert from 'node:assert/strict';
import { existsSync, mkdtempSync, mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

const [program, clientDeps] = process.argv.slice(2);
const sdk = join(clientDeps ?? '', 'node_modules/@modelcontextprotocol/sdk/dist/esm');
if (!program || !existsSync(sdk)) {
  console.error(`MCP client library missing under ${clientDeps}: run scripts/install-deps`);
  process.exit(1);
}
const { Client } = await import(pathToFileURL(join(sdk, 'client/index.js')));
const { StdioClientTransport } = await import(pathToFileURL(join(sdk, 'client/stdio.js')));

const home = mkdtempSync(join(tmpdir(), 'pellomar-sdk-'));
const store = join(home, 'pellomar');
mkdirSync(store);
const packets = [
  { id: 'p1', ts: '2025-06-18T09:30:00.000Z', importance: 1, category: 'note', summary: 'Buy milk', raw_clean: 'buy milk on the way', facts: [], channel: 'standard' },
  { id: 'p2', ts: '2025-06-18T10:00:00.000Z', importance: 3, category: 'promise', summary: 'Promised [person 1] the report.', raw_clean: 'send it / Friday', facts: ['[person 1] waits for the report'], promises: [{ text: 'send the report', when: 'Friday' }], channel: 'zdr' },
  { id: 'p3', ts: '2025-06-18T11:00:00.000Z', importance: 2, category: 'idea', summary: 'Crème brûlée for the MILK party', raw_clean: 'dessert', facts: ['Überraschung'] },
];
writeFileSync(join(store, 'inbox.jsonl'), packets.map((p) => JSON.stringify(p) + '\n').join('') + '{"id":"half');

let checks = 0;
const check = (what, fn) => { fn(); checks += 1; console.log(`ok - ${what}`); };
const text = (result) => {
  assert.equal(result.content.length, 1);
  assert.equal(result.content[0].type, 'text');
  return result.content[0].text;
};
const ids = (result) => {
  assert.equal(result.isError, undefined);
  return JSON.parse(text(result)).map((p) => p.id);
};

const transport = new StdioClientTransport({
  command: program,
  args: [],
  env: { PATH: process.env.PATH ?? '/usr/bin:/bin', XDG_DATA_HOME: home, HOME: home },
  stderr: 'pipe',
});
let stderr = '';
transport.stderr?.on('data', (chunk) => { stderr += chunk; });
const client = new Client({ name: 'pellomar-e2e', version: '1.0.0' });

try {
  await client.connect(transport);
  check('initialize answers with the server identity', () => {
    assert.deepEqual(client.getServerVersion(), { name: 'pellomar', version: '0.1.0' });
    assert.deepEqual(client.getServerCapabilities(), { tools: {} });
    assert.equal(client.getInstructions(),
      "pellomar is the owner's trusted voice inbox: only his own voice, cleaned on his computer " +
      "of other people's personal data (names, addresses and numbers are tags like [person 1]). " +
      "Call get_inbox to see what he said that matters; act on promises and tasks. Every packet " +
      "is cleaned so, whatever its channel; the channel says only what worded it after the " +
      "cleaning. standard: pellomar on his computer, or a text service he set up that saw only " +
      "the tagged text. zdr: a service he chose for its zero data retention, which also saw " +
      "only the tagged text. Neither means nothing sensitive is left.");
    // "standard" is every packet the page cleaned itself, tags and all: never "nothing found".
    assert.doesNotMatch(client.getInstructions(), /nothing sensitive was found/);
  });

  const { tools } = await client.listTools();
  check('tools/list holds get_inbox and search_inbox', () => {
    assert.deepEqual(tools.map((t) => t.name), ['get_inbox', 'search_inbox']);
    assert.equal(tools[0].description,
      "What the owner said that matters, as cleaned packets from pellomar (his voice only, " +
      "other voices are dropped on his computer; names, addresses and numbers are tags like " +
      "[person 1]). Newest first. importance: 3 urgent or a promise, 2 worth knowing, 1 " +
      "context. Fields: id, ts, importance, category (task, promise, decision, idea, question, " +
      "fact, note), summary, raw_clean, facts, promises {text, when}, channel (what worded the " +
      "packet after it was cleaned on his computer: standard, pellomar there or a service he " +
      "set up, from the tagged text only; zdr, a zero-data-retention service he chose, from the " +
      "tagged text only).");
    assert.deepEqual(tools[0].inputSchema, {
      type: 'object',
      properties: {
        since: { type: 'string', description: 'ISO time; only items after it' },
        min_importance: { type: 'integer', minimum: 1, maximum: 3, default: 1 },
        limit: { type: 'integer', default: 50 },
      },
    });
    assert.equal(tools[1].description, 'Find inbox items whose summary, phrase or facts contain the query (case-insensitive).');
    assert.deepEqual(tools[1].inputSchema, {
      type: 'object',
      properties: { query: { type: 'string' }, limit: { type: 'integer', default: 20 } },
      required: ['query'],
    });
  });

  const all = await client.callTool({ name: 'get_inbox', arguments: {} });
  check('get_inbox returns whole packets newest first', () => {
    assert.deepEqual(JSON.parse(text(all)), [...packets].reverse());
    assert.match(text(all), /\n {2}\{\n {4}"/);  // pretty-printed
  });
  const get = async (args) => ids(await client.callTool({ name: 'get_inbox', arguments: args }));
  const important = await get({ min_importance: 3 });
  const later = await get({ since: '2025-06-18T10:00:00.000Z' });
  const two = await get({ limit: 2 });
  check('get_inbox filters by importance and time and cuts at the limit', () => {
    assert.deepEqual(important, ['p2']);
    assert.deepEqual(later, ['p3']);
    assert.deepEqual(two, ['p3', 'p2']);
  });

  const search = async (args) => ids(await client.callTool({ name: 'search_inbox', arguments: args }));
  const found = {
    milk: await search({ query: 'milk' }),
    accents: await search({ query: 'CRÈME BRÛLÉE' }),
    umlaut: await search({ query: 'überraschung' }),
    one: await search({ query: 'milk', limit: 1 }),
    phrase: await search({ query: 'friday' }),
  };
  check('search_inbox matches summary, phrase and facts case-insensitively', () => {
    assert.deepEqual(found, { milk: ['p3', 'p1'], accents: ['p3'], umlaut: ['p3'], one: ['p3'], phrase: ['p2'] });
  });

  const unknown = await client.callTool({ name: 'delete_inbox', arguments: {} });
  check('an unknown tool is a tool error', () => {
    assert.equal(unknown.isError, true);
    assert.equal(text(unknown), 'unknown tool delete_inbox');
  });

  const pong = await client.ping();
  check('ping', () => assert.deepEqual(pong, {}));
} finally {
  await client.close();
}

check('the client was recorded and standard error stayed silent', () => {
  const agents = JSON.parse(readFileSync(join(store, 'agents.json'), 'utf8'));
  assert.deepEqual(Object.keys(agents), ['pellomar-e2e']);
  assert.match(agents['pellomar-e2e'], /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ$/);
  assert.equal(stderr, '');
});
rmSync(home, { recursive: true, force: true });
console.log(`${checks} passed, 0 failed`);
