// People's given names and surnames from many countries (faker's locales), as one set of
// lower-case names, read on the first phrase that needs it (see data.js). Broader than the
// lists in lexicon.js and less sure: many of these names are everyday words somewhere, so the
// tagger takes a word for one only when the phrase's language does not know it as a word.
import { NAMES_FILE } from './data-files.js';
import { dataList, loadData } from './data.js';

// The names, or null while they are still on their way.
export const worldNames = () => dataList(NAMES_FILE);
export const loadNames = () => loadData(NAMES_FILE);
