// The packer's large data, kept out of packer.js: one word list per language that has a
// spelling dictionary or a noun list, the world's town names, and people's names from many
// countries. Each is a plain text file beside the page,
// one lower-case entry a line, made by the page's build (see build.mjs).

// The languages whose dictionary may ship with the page (GPL-only ones may not). German's is
// a list of nouns with their case forms, which is what a capitalised German word needs.
export const WORD_LISTS = ['en', 'de', 'fr', 'es', 'pt', 'nl', 'pl', 'sv', 'da', 'ro', 'ru'];
export const wordsFile = (lang) => `words-${lang}.txt`;
export const CITIES_FILE = 'cities.txt';
export const NAMES_FILE = 'names.txt';
// Longer town names are never looked up, so they are not shipped.
export const MAX_PLACE_WORDS = 4;
