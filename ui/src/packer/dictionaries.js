// The spelling dictionaries' words, read from their packages. Runs in Node only: the page's
// build puts the derived lists themselves in this module's place (see build.mjs).
import { readFileSync } from 'node:fs';

// The languages whose dictionary may ship with the page (GPL-only ones may not).
export const DICTIONARIES = ['en', 'fr', 'es', 'pt', 'nl', 'pl', 'da', 'ro', 'ru'];

// A dictionary's stems, without affix expansion, lower-case entries only: in a dictionary a
// capital marks a name, and names are what the tagger must not take for everyday words.
export function stemsOf(dic) {
  const out = new Set();
  for (const line of dic.split('\n').slice(1)) {
    const word = line.split(/[/\t ]/)[0];
    if (word && word === word.toLowerCase() && /^[\p{L}'’-]+$/u.test(word)) out.add(word);
  }
  return [...out].join('\n');
}

export function wordText(lang) {
  return stemsOf(readFileSync(new URL(`../../node_modules/dictionary-${lang}/index.dic`, import.meta.url), 'utf8'));
}
