// The packer's large data (word lists, town names) as sorted lists that answer has(word), each read on its first question and
// kept once parsed. A source may answer at once (Node reads the packages) or later (the page
// fetches the file): until then the set is null and the tagger cleans without it.
import { readData } from './data-source.js';

const loaded = new Map(); // file -> SortedWords
const pending = new Map(); // file -> Promise<SortedWords | null>
let source = readData;

// A sorted list searched by halves: a set of 300,000 words takes a browser a tenth of a second to
// build, the list only the split.
class SortedWords {
  constructor(words) {
    for (let i = 1; i < words.length; i++) if (words[i - 1] > words[i]) { words.sort(); break; }
    this.words = words;
  }

  has(word) {
    const { words } = this;
    let lo = 0, hi = words.length;
    while (lo < hi) {
      const mid = (lo + hi) >>> 1;
      if (words[mid] < word) lo = mid + 1; else hi = mid;
    }
    return words[lo] === word;
  }
}

const parse = (text) => new SortedWords(text.split('\n'));

// The file's list when it is here; else null, and the read starts (once).
export function dataList(file) {
  const set = loaded.get(file);
  if (set) return set;
  if (!pending.has(file)) load(file);
  return loaded.get(file) ?? null;
}

// The file's list if it is already here, else null; never starts a read.
export const dataListHere = (file) => loaded.get(file) ?? null;

// Settles with the file's list once it is read, or null when it cannot be.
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
