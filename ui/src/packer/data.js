// The packer's large data (word lists, town names) as sets, each read on its first question and
// kept once parsed. A source may answer at once (Node reads the packages) or later (the page
// fetches the file): until then the set is null and the tagger cleans without it.
import { readData } from './data-source.js';

const loaded = new Map(); // file -> Set
const pending = new Map(); // file -> Promise<Set | null>
let source = readData;

const parse = (text) => new Set(text.split('\n'));

// The file's set when it is here; else null, and the read starts (once).
export function dataSet(file) {
  const set = loaded.get(file);
  if (set) return set;
  if (!pending.has(file)) load(file);
  return loaded.get(file) ?? null;
}

// Settles with the file's set once it is read, or null when it cannot be.
export function loadData(file) {
  if (loaded.has(file)) return Promise.resolve(loaded.get(file));
  return pending.get(file) ?? load(file);
}

function load(file) {
  let answer;
  try {
    answer = source(file);
  } catch {
    answer = null;
  }
  if (typeof answer === 'string') {
    loaded.set(file, parse(answer));
    return Promise.resolve(loaded.get(file));
  }
  const promise = Promise.resolve(answer)
    .then((text) => {
      if (typeof text !== 'string') throw new Error(`${file} is no text`);
      loaded.set(file, parse(text));
      return loaded.get(file);
    })
    // A file that cannot be read is asked for again on its next question.
    .catch(() => null)
    .finally(() => pending.delete(file));
  pending.set(file, promise);
  return promise;
}

// For tests: read the files from elsewhere, forgetting what was read.
export function useDataSource(read) {
  source = read;
  loaded.clear();
  pending.clear();
}
