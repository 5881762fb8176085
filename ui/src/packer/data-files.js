// The packer's large data, kept out of packer.js: one word list per language that has a
// spelling dictionary or a noun list, the world's town names, and people's names from many
// countries, and brand and product names. Each is a plain text file beside the page,
// one lower-case entry a line, made by the page's build (see build.mjs).

// The languages whose dictionary may ship with the page (GPL-only ones may not). German's is
// a list of nouns with their case forms, which is what a capitalised German word needs; Italian's
// is morph-it's nouns, verbs and adjectives in all their forms.
export const WORD_LISTS = ['en', 'de', 'fr', 'es', 'it', 'pt', 'nl', 'pl', 'sv', 'da', 'ro', 'ru'];
export const wordsFile = (lang) => `words-${lang}.txt`;
// German's verbs and adjectives in all their forms, apart from the nouns: only a word written in
// lower case may be one ("wohnt", "angerufen"), and a capitalised one ("Fröhlich") may be a name.
export const LOWER_WORDS = { de: 'words-de-lower.txt' };
export const CITIES_FILE = 'cities.txt';
export const NAMES_FILE = 'names.txt';
export const BRANDS_FILE = 'brands.txt';
// Longer town names are never looked up, so they are not shipped.
export const MAX_PLACE_WORDS = 4;
