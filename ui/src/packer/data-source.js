// Where the packer's data files come from in Node (the unit tests, the benches): made from the
// npm packages at once, on the first question. The page's build puts data-fetch.js in this
// module's place.
import { dataTexts } from './dictionaries.js';

let texts = null;

export function readData(file) {
  texts ??= new Map(dataTexts());
  const text = texts.get(file);
  if (!text) throw new Error(`no data file ${file}`);
  return text();
}
