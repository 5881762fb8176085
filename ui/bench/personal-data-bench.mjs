// Prints the table's figures: phrases leaking a datum per language, kept words lost.
//   node bench/personal-data-bench.mjs [cases file]
import { check } from '../test/data/personal-data-check.js';

const file = process.argv[2] ?? '../test/data/personal-data-cases.js';
const { CASES } = await import(new URL(file, import.meta.url));
const by = {};
let keep = 0, lost = 0, inside = 0;
for (const c of CASES) {
  const r = check(c);
  const l = (by[c.lang] ??= { phrases: 0, leaking: 0 });
  l.phrases++;
  if (r.leaked.length) l.leaking++;
  keep += c.keep.length; lost += r.lost.length; if (r.inside) inside++;
}
for (const [lang, l] of Object.entries(by)) console.log(`${lang}\t${l.leaking} of ${l.phrases} phrases leak`);
console.log(`all\t${Object.values(by).reduce((n, l) => n + l.leaking, 0)} of ${CASES.length} leak; kept words lost ${lost} of ${keep} (${((100 * lost) / keep).toFixed(1)} %); tags inside a word: ${inside}`);
