// Prints a table's figures: data left outside a tag by kind and by language, kept words lost,
// and how long the tagger takes per phrase (the first one, which builds the word sets, then
// the median and 95th percentile over the rest). Asserts nothing.
//   node bench/personal-data-bench.mjs [cases file] [--list] [--lost]
import { performance } from 'node:perf_hooks';
import { resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

const args = process.argv.slice(2);
const given = args.find((a) => !a.startsWith('--'));
const file = given ? pathToFileURL(resolve(given)).href : new URL('../test/data/personal-data-cases.js', import.meta.url).href;
const { CASES } = await import(file);

// Timing first, on a fresh tagger, so the first phrase pays for loading what it needs.
const t0 = performance.now();
const { findSpans, assignTags, tagRange } = await import('../src/packer/tagger.js');
const tag = (s) => { try { return tagRange(s, assignTags(findSpans(s))); } catch { return s; } };
const loaded = performance.now() - t0;
tag(CASES[0].said);
const first = performance.now() - t0 - loaded;
const times = [];
for (let round = 0; round < 5; round++) {
  for (const c of CASES) {
    const t = performance.now();
    tag(c.said);
    times.push(performance.now() - t);
  }
}
times.sort((a, b) => a - b);
const at = (q) => times[Math.min(times.length - 1, Math.floor(q * times.length))];

const { figures, check } = await import('../test/data/personal-data-check.js');
const f = figures(CASES);
const pct = (a, b) => (b ? `${((100 * a) / b).toFixed(1)} %` : '-');
console.log(`${CASES.length} phrases from ${given ?? 'the tuning table'}`);
console.log('\nkind\tdata\tleaked');
for (const [kind, k] of Object.entries(f.kinds).sort()) console.log(`${kind}\t${k.data}\t${k.leaked}\t${pct(k.leaked, k.data)}`);
console.log('\nlanguage\tphrases\tleaking\tdata\tleaked');
for (const [lang, l] of Object.entries(f.langs)) console.log(`${lang}\t${l.phrases}\t${l.leaking}\t${l.data}\t${l.leaked}`);
const data = Object.values(f.kinds).reduce((n, k) => n + k.data, 0), leaked = Object.values(f.kinds).reduce((n, k) => n + k.leaked, 0);
console.log(`\nall: ${f.leaking.length} of ${CASES.length} phrases leak, ${leaked} of ${data} data (${pct(leaked, data)}); kept words lost ${f.lost} of ${f.keep} (${pct(f.lost, f.keep)}); tags inside a word: ${f.inside}`);
for (const { c, r } of f.threw) console.log(`THREW\t${c.lang}\t${c.said}\t${r.threw}`);
console.log(`time per phrase: first ${first.toFixed(0)} ms (after ${loaded.toFixed(0)} ms loading the modules), median ${at(0.5).toFixed(2)} ms, p95 ${at(0.95).toFixed(2)} ms, max ${times.at(-1).toFixed(1)} ms`);
if (args.includes('--list')) for (const { c, r } of f.leaking) console.log(`${c.lang}\t${r.tagged}\t(${r.leaked.map((d) => `${d.kind} ${d.word}`).join(', ')})`);
if (args.includes('--lost')) {
  for (const c of CASES) {
    const r = check(c);
    if (r.lost.length) console.log(`${c.lang}\t${r.tagged}\t(lost ${r.lost.join(', ')})`);
  }
}
