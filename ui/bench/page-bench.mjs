// Prints how long the page takes to turn one heard phrase into a packet, how long the built
// page takes to load in chromium (to its "loaded"), and how big its files are. It asserts
// nothing: the figures are for people.
//   node bench/page-bench.mjs [UI_DIR]
import { readFileSync, statSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';
import { performance } from 'node:perf_hooks';
import { makePacket } from '../src/packer/packet.js';
import { launch, serve, PAGE_DIR } from '../test/browser/harness.js';
import { tuning } from '../test/phrases/tuning.js';
import { heldOut } from '../test/phrases/held-out.js';

const dir = resolve(process.argv[2] ?? PAGE_DIR);
// The phrases of the packet tables, in eight languages, fillers included.
const PHRASES = [...tuning, ...heldOut].map((row) => row[1]);

const stats = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  const at = (q) => s[Math.min(s.length - 1, Math.floor(q * s.length))];
  return { mean: s.reduce((a, b) => a + b, 0) / s.length, median: at(0.5), p95: at(0.95), max: s[s.length - 1] };
};
const ms = (x) => `${x.toFixed(2)} ms`;

const at = Date.parse('2025-06-18T09:30:00.000Z');
let t = performance.now();
makePacket(PHRASES[0], { at });
const first = performance.now() - t;
for (const phrase of PHRASES) makePacket(phrase, { at });
const times = [];
for (let round = 0; round < 5; round++) {
  for (const phrase of PHRASES) {
    t = performance.now();
    makePacket(phrase, { at });
    times.push(performance.now() - t);
  }
}
const p = stats(times);
console.log(`phrase to packet (Node ${process.version}, ${times.length} runs over ${PHRASES.length} phrases)`);
console.log(`  first call ${ms(first)} (goal at most 300 ms)`);
console.log(`  then median ${ms(p.median)} (goal at most 10 ms), p95 ${ms(p.p95)}, mean ${ms(p.mean)}, max ${ms(p.max)}`);

console.log(`page files in ${dir}`);
for (const f of ['index.html', 'app.js', 'packer.js', 'app.css']) {
  const bytes = readFileSync(join(dir, f));
  console.log(`  ${f.padEnd(10)} ${(statSync(join(dir, f)).size / 1024).toFixed(1).padStart(7)} KiB, ${(gzipSync(bytes).length / 1024).toFixed(1).padStart(6)} KiB gzipped`);
}

const [browser, server] = await Promise.all([launch(), serve(dir)]);
try {
  const loads = [], ready = [];
  for (let i = 0; i < 10; i++) {
    const context = await browser.newContext({ viewport: { width: 440, height: 760 } });
    let resolveLoaded;
    const loaded = new Promise((ok) => { resolveLoaded = ok; });
    await context.exposeBinding('__post', (_s, m, t) => { if (m.cmd === 'loaded') resolveLoaded(t); });
    await context.addInitScript(() => {
      window.webkit = { messageHandlers: { pellomar: { postMessage: (m) => window.__post(m, performance.now()) } } };
      // When the second script, the packet maker, has run.
      Object.defineProperty(window, 'pellomarPacker', {
        configurable: true,
        set(v) {
          window.__packerAt = performance.now();
          Object.defineProperty(window, 'pellomarPacker', { value: v, writable: true, configurable: true });
        },
      });
    });
    const page = await context.newPage();
    await page.goto(server.url);
    loads.push(await loaded);
    await page.waitForFunction(() => window.__packerAt);
    ready.push(await page.evaluate(() => window.__packerAt));
    await context.close();
  }
  const l = stats(loads);
  console.log(`page load in chromium, navigation start to "loaded" (${loads.length} fresh loads; goal: no slower than before)`);
  console.log(`  median ${ms(l.median)}, mean ${ms(l.mean)}, max ${ms(l.max)}`);
  const r = stats(ready);
  console.log('navigation start to the packet maker ready (packer.js run)');
  console.log(`  median ${ms(r.median)}, mean ${ms(r.mean)}, max ${ms(r.max)}`);

  // The same phrases through the built packet maker in chromium, as the page makes them.
  const context = await browser.newContext();
  await context.addInitScript(() => { window.webkit = { messageHandlers: { pellomar: { postMessage() {} } } }; });
  const page = await context.newPage();
  await page.goto(server.url);
  await page.waitForFunction(() => window.pellomarPacker);
  const inPage = await page.evaluate(async ({ phrases, at }) => {
    const out = [];
    for (let round = 0; round < 3; round++) {
      for (const [i, text] of phrases.entries()) {
        const t0 = performance.now();
        await window.pellomarPacker.pack({ id: `b${i}`, text, at }, null);
        out.push(performance.now() - t0);
      }
    }
    return out;
  }, { phrases: PHRASES, at });
  await context.close();
  const c = stats(inPage.slice(1));
  console.log(`phrase to packet in chromium (${inPage.length} runs over ${PHRASES.length} phrases)`);
  console.log(`  first phrase ${ms(inPage[0])} (goal at most 300 ms); then median ${ms(c.median)} (goal at most 10 ms), p95 ${ms(c.p95)}, max ${ms(c.max)}`);
} finally {
  await browser.close();
  await server.close();
}
