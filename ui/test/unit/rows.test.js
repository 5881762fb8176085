// Lists drawn by the item: only new items get rows made, gone ones lose theirs, the order
// follows the items, and a new epoch makes every row anew.
import { describe, expect, test } from 'vitest';
import { drawRows } from '../../src/page/rows.js';

// Just enough of a DOM list for drawRows, counting what is done to it.
class Node {
  constructor(name) { this.name = name; this.parent = null; }
  get nextSibling() { const k = this.parent?.kids; return k ? k[k.indexOf(this) + 1] ?? null : null; }
  remove() { if (this.parent) { this.parent.kids.splice(this.parent.kids.indexOf(this), 1); this.parent.removed += 1; this.parent = null; } }
}
class List {
  constructor(...names) { this.kids = []; this.moves = 0; this.removed = 0; for (const n of names) this.insertBefore(new Node(n), null); this.moves = 0; }
  get firstChild() { return this.kids[0] ?? null; }
  insertBefore(node, before) {
    if (node.parent) { node.parent.kids.splice(node.parent.kids.indexOf(node), 1); }
    node.parent = this;
    const at = before ? this.kids.indexOf(before) : this.kids.length;
    this.kids.splice(at, 0, node);
    this.moves += 1;
  }
  get names() { return this.kids.map((k) => k.name); }
}

function drawer() {
  const made = [];
  return { made, row: (item) => { made.push(item.text); return new Node(item.text); } };
}
const items = (...texts) => texts.map((text) => ({ text }));

describe('drawRows', () => {
  test('a new item at the top makes one row and moves nothing else; the bound drops the last', () => {
    const list = new List(), d = drawer();
    let shown = items('c', 'b', 'a');
    drawRows(list, shown, d.row);
    expect(list.names).toEqual(['c', 'b', 'a']);
    list.moves = 0; d.made.length = 0;
    // As the heard list does: the new one first, the oldest beyond the bound gone.
    shown = [{ text: 'd' }, ...shown].slice(0, 3);
    drawRows(list, shown, d.row);
    expect(list.names).toEqual(['d', 'c', 'b']);
    expect(d.made).toEqual(['d']);
    expect([list.moves, list.removed]).toEqual([1, 1]);
  });

  test.each([
    ['the same items', [0, 1, 2, 3], [], 0],
    ['one removed from the middle', [0, 2, 3], [], 0],
    ['one replaced by a changed copy', [0, 'x', 2, 3], ['x'], 1],
    ['the last moved to the top', [3, 0, 1, 2], [], 1],
    ['none left', [], [], 0],
  ])('%s', (_, order, newRows, moves) => {
    const list = new List(), d = drawer();
    const base = items('a', 'b', 'c', 'd');
    drawRows(list, base, d.row);
    list.moves = 0; d.made.length = 0;
    const next = order.map((i) => (typeof i === 'number' ? base[i] : { text: i }));
    drawRows(list, next, d.row);
    expect(list.names).toEqual(next.map((i) => i.text));
    expect(d.made).toEqual(newRows);
    expect(list.moves).toBe(moves);
  });

  test('rows not drawn by it go, and a new epoch makes every row anew', () => {
    const list = new List('stale', 'older'), d = drawer();
    const shown = items('a', 'b');
    drawRows(list, shown, d.row, 'Mon');
    expect(list.names).toEqual(['a', 'b']);
    drawRows(list, shown, d.row, 'Mon');
    expect(d.made).toEqual(['a', 'b']);
    drawRows(list, shown, d.row, 'Tue');
    expect(d.made).toEqual(['a', 'b', 'a', 'b']);
    expect(list.names).toEqual(['a', 'b']);
  });

  test('a thousand items through a bounded list keep it bounded, one row made each', () => {
    const list = new List(), d = drawer();
    let shown = [];
    for (let i = 0; i < 1000; i++) {
      shown = [{ text: String(i) }, ...shown].slice(0, 50);
      drawRows(list, shown, d.row);
    }
    expect(list.kids.length).toBe(50);
    expect(list.names[0]).toBe('999');
    expect(d.made.length).toBe(1000);
  });
});
