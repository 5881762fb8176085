// The packer's large data, kept out of packer.js: one word list per language that has a
// spelling dictionary, and the world's town names. Each is a plain text file beside the page,
// one lower-case entry a line, made by the page's build (see build.mjs).

// The languages whose dictionary may ship with the page (GPL-only ones may not).
export const WORD_LISTS = ['en', 'fr', 'es', 'pt', 'nl', 'pl', 'da', 'ro', 'ru'];
export const wordsFile = (lang) => `words-${lang}.txt`;
export const CITIES_FILE = 'cities.txt';
// Longer town names are never looked up, so they are not shipped.
export const MAX_PLACE_WORDS = 4;
