// How one phrase came out of the tagger: which data are still there outside a tag, which words
// worth keeping were lost, and whether a tag sits inside a word.
import { findSpans, assignTags, tagRange, TAG_PATTERN } from '../../src/packer/tagger.js';

const escape = (s) => s.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
const present = (text, word) => new RegExp(`(?<![\\p{L}\\p{N}])${escape(word)}(?![\\p{L}\\p{N}])`, 'iu').test(text);

export function check({ said, data, keep }) {
  const tagged = tagRange(said, assignTags(findSpans(said)));
  const outside = tagged.replace(TAG_PATTERN, ' ');
  return {
    tagged,
    leaked: data.filter((d) => present(outside, d)),
    lost: keep.filter((k) => !present(outside, k)),
    inside: /[\p{L}\p{N}]\[(?:[a-z]+ \d+)\]|\[(?:[a-z]+ \d+)\](?!['’]s\b)[\p{L}\p{N}]/u.test(tagged),
  };
}
