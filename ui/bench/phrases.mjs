// The phrases the page benches run: the packet tables (tuning and held out) and the
// personal-data tables (tuning and held out), in their order, each with its language.
//   node bench/phrases.mjs   prints them as JSON, for the desktop's WebKitGTK bench
import { tuning } from '../test/phrases/tuning.js';
import { heldOut } from '../test/phrases/held-out.js';
import { CASES as dataTuning } from '../test/data/personal-data-cases.js';
import { CASES as dataHeldOut } from '../test/data/personal-data-held-out.js';

export const PHRASES = [
  ...[...tuning, ...heldOut].map(([lang, text]) => ({ lang, text })),
  ...[...dataTuning, ...dataHeldOut].map(({ lang, said }) => ({ lang, text: said })),
];

if (import.meta.url === `file://${process.argv[1]}`) process.stdout.write(JSON.stringify(PHRASES));
