// The second script of the page: everything that turns a thought into a packet.
import { pack } from './service.js';

globalThis.pellomarPacker = { pack };
