// Where the packer's data files come from in Node (the unit tests, the benches): the built
// page's own files when PELLOMAR_UI_DIR names a build that has them, else made from the npm
// packages; either at once, on the first question. The page's build puts data-fetch.js in this
// module's place.
import { existsSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { dataTexts } from './dictionaries.js';

const built = process.env.PELLOMAR_UI_DIR;
let texts = null;

export function readData(file) {
  if (built && existsSync(join(built, file))) return readFileSync(join(built, file), 'utf8');
  texts ??= new Map(dataTexts());
  const text = texts.get(file);
  if (!text) throw new Error(`no data file ${file}`);
  return text();
}
