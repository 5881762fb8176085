// Prints the script bench/ui/webkit.py injects into the real window at "loaded".
import { PHRASES } from './phrases.mjs';
import { injected } from './in-page.mjs';

process.stdout.write(injected(PHRASES, Date.parse('2025-06-18T09:30:00.000Z')));
