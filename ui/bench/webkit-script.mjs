// Prints the script bench/ui/webkit.py injects into the real window at "loaded": every phrase
// of the four tables, or with --first only the first one.
import { PHRASES } from './phrases.mjs';
import { injected } from './in-page.mjs';

const first = process.argv.includes('--first');
process.stdout.write(injected(first ? PHRASES.slice(0, 1) : PHRASES, Date.parse('2025-06-18T09:30:00.000Z'), first ? 1 : 3));
