// Prints how long the page takes to turn one heard phrase into a packet (in Node, and in
// chromium through the built packer.js, as the page calls it), how long the built page takes to
// load in chromium (to its "loaded" and to the packet maker ready), and how big its files are,
// for each UI folder named (another build's, to compare). It asserts nothing: the figures are
// for people. The phrases are the four tables' (see phrases.mjs).
//   node bench/page-bench.mjs [UI_DIR...]
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';
import { performance } from 'node:perf_hooks';
import { makePacket } from '../src/packer/packet.js';
import { launch, serve, PAGE_DIR } from '../test/browser/harness.js';
import { PHRASES } from './phrases.mjs';
import { measurePacker, watchPacker } from './in-page.mjs';

const dirs = (process.argv.length > 2 ? process.argv.slice(2) : [PAGE_DIR]).map((d) => resolve(d));
const AT = Date.parse('2025-06-18T09:30:00.000Z');
const LOADS = 10;

const stats = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  const at = (q) => s[Math.min(s.length - 1, Math.floor(q * s.length))];
  return { mean: s.reduce((a, b) => a + b, 0) / s.length, median: at(0.5), p95: at(0.95), max: s[s.length - 1] };
};
const ms = (x) => `${x.toFixed(2)} ms`;

let t = performance.now();
makePacket(PHRASES[0].text, { at: AT });
const first = performance.now() - t;
const times = [];
for (let round = 0; round < 3; round++) {
  for (const { text } of PHRASES) {
    t = performance.now();
    makePacket(text, { at: AT });
    times.push(performance.now() - t);
  }
}
const p = stats(times);
console.log(`phrase to packet in Node ${process.version}, this source (${times.length} runs over ${PHRASES.length} phrases of the four tables)`);
console.log(`  first call ${ms(first)} (goal at most 300 ms)`);
console.log(`  then median ${ms(p.median)} (goal at most 10 ms), p95 ${ms(p.p95)}, mean ${ms(p.mean)}, max ${ms(p.max)}`);

const browser = await launch();
try {
  for (const dir of dirs) await chromiumFigures(dir);
} finally {
  await browser.close();
}

async function chromiumFigures(dir) {
  console.log(`\npage in ${dir}`);
  const data = readdirSync(dir).filter((f) => /\.txt$/.test(f) && !/LEGAL/.test(f));
  for (const f of ['index.html', 'app.js', 'packer.js', 'app.css']) {
    const bytes = readFileSync(join(dir, f));
    console.log(`  ${f.padEnd(16)} ${(statSync(join(dir, f)).size / 1024).toFixed(1).padStart(8)} KiB, ${(gzipSync(bytes).length / 1024).toFixed(1).padStart(7)} KiB gzipped`);
  }
  if (data.length) {
    const sizes = data.map((f) => `${f.replace(/\.txt$/, '')} ${(statSync(join(dir, f)).size / 1024).toFixed(0)}`);
    console.log(`  data files, fetched when needed (KiB): ${sizes.join(', ')}`);
  }
  const server = await serve(dir);
  try {
    const loads = [], ready = [], firsts = [];
    for (let i = 0; i < LOADS; i++) {
      const context = await browser.newContext({ viewport: { width: 440, height: 760 } });
      let resolveLoaded;
      const loaded = new Promise((ok) => { resolveLoaded = ok; });
      await context.exposeBinding('__post', (_s, m, at) => { if (m.cmd === 'loaded') resolveLoaded(at); });
      await context.addInitScript(() => {
        window.webkit = { messageHandlers: { pellomar: { postMessage: (m) => window.__post(m, performance.now()) } } };
      });
      await context.addInitScript(watchPacker);
      const page = await context.newPage();
      await page.goto(server.url);
      loads.push(await loaded);
      // The first phrase of a fresh page: its language's words and the town names come with it.
      const f = await page.evaluate(measurePacker, { phrases: PHRASES.slice(0, 1), at: AT, rounds: 1 });
      firsts.push(f.first);
      ready.push(await page.evaluate(() => window.__packerAt));
      await context.close();
    }
    const l = stats(loads), r = stats(ready), f = stats(firsts);
    console.log(`  chromium, navigation start to "loaded" (${LOADS} fresh loads; goal: no slower than before): median ${ms(l.median)}, max ${ms(l.max)}`);
    console.log(`  chromium, navigation start to the packet maker ready (packer.js run): median ${ms(r.median)}, max ${ms(r.max)}`);
    console.log(`  chromium, first phrase of a fresh page (goal at most 300 ms): median ${ms(f.median)}, max ${ms(f.max)}`);

    const context = await browser.newContext();
    await context.addInitScript(() => { window.webkit = { messageHandlers: { pellomar: { postMessage() {} } } }; });
    const page = await context.newPage();
    await page.goto(server.url);
    const c = await page.evaluate(measurePacker, { phrases: PHRASES, at: AT });
    await context.close();
    console.log(`  chromium, phrase to packet (${c.runs} runs over ${PHRASES.length} phrases): first ${ms(c.first)}; then median ${ms(c.median)} (goal at most 10 ms), p95 ${ms(c.p95)}, max ${ms(c.max)}`);
    console.log(`  with the Spanish words fetched, "Coche" stays: ${c.probe}`);
    console.log(`    slowest of the first round: ${ms(c.slowest.ms)} (${c.slowest.lang}: "${c.slowest.text}")`);
  } finally {
    await server.close();
  }
}
