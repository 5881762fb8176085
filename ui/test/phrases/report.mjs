// Prints the packet figures per language for the tuning phrases and, apart, for the held-out
// ones written after the rules were, and for the second to ninth held-out sets
// (which have no "when" written down): node test/phrases/report.mjs [--wrong]
import { score } from './score.js';
import { tuning } from './tuning.js';
import { heldOut } from './held-out.js';
import { PACKET_ROWS as second } from '../data/second-held-out.js';
import { PACKET_ROWS as third } from '../data/third-held-out.js';
import { PACKET_ROWS as fourth } from '../data/fourth-held-out.js';
import { PACKET_ROWS as fifth } from '../data/fifth-held-out.js';
import { PACKET_ROWS as sixth } from '../data/sixth-held-out.js';
import { PACKET_ROWS as seventh } from '../data/seventh-held-out.js';
import { PACKET_ROWS as eighth } from '../data/eighth-held-out.js';
import { PACKET_ROWS as ninth } from '../data/ninth-held-out.js';

const pct = (s) => `${String(s.n).padStart(3)}/${String(s.of).padEnd(3)} ${(100 * s.rate).toFixed(0).padStart(3)} %`;
for (const [name, table] of [['tuning', tuning], ['held-out', heldOut], ['second held-out', second], ['third held-out', third], ['fourth held-out', fourth], ['fifth held-out', fifth], ['sixth held-out', sixth], ['seventh held-out', seventh], ['eighth held-out', eighth], ['ninth held-out', ninth]]) {
  const timed = ![second, third, fourth, fifth, sixth, seventh, eighth, ninth].includes(table);
  console.log(`${name} phrases (${table.length})`);
  console.log('  lang  categories     promises       fillers dropped  when right     false promises');
  for (const [lang, s] of Object.entries(score(table))) {
    console.log(`  ${lang.padEnd(5)} ${pct(s.categories)}  ${pct(s.promises)}  ${pct(s.fillers)}    ${timed ? pct(s.when) : '      -      '}  ${s.falsePromises}`);
    if (process.argv.includes('--wrong')) {
      for (const r of s.wrong.filter((w) => timed || (w.filler ? !w.dropped : !w.kept || !w.category || w.promise !== w.promised))) console.log(`      ${JSON.stringify(r)}`);
    }
  }
}
