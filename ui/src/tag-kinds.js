// The kinds of data a packet's tags stand for ("[person 1]", "[plate 2]"): the packer makes
// them and the page draws them as labels, so both read this one list. It imports nothing, so
// the page's script takes nothing else of the packer's.
export const TAG_KINDS = ['person', 'company', 'place', 'address', 'url', 'phone', 'email', 'plate', 'passport', 'card', 'account', 'amount', 'number', 'time', 'date'];

// Every tag in a text; a fresh expression each time, as it keeps its place between matches.
export const tagPattern = () => new RegExp(`\\[(?:${TAG_KINDS.join('|')}) \\d+\\]`, 'g');
