// The page's second script, packer.js: everything that turns a thought into a packet. The
// page loads it once it stands and reaches it as globalThis.pellomarPacker.
import { pack } from './service.js';

globalThis.pellomarPacker = { pack };
