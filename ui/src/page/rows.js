// A list drawn by the item: each item's row is made once and kept while the item stays in the
// list, so a new item costs one new row instead of the whole list made anew. Items are told
// apart by identity, each at most once in a list: a changed item is a new object, with a new
// row. A new `epoch` makes every row anew, for rows whose text depends on it (the day, say).
const drawn = new WeakMap(); // container -> { epoch, rows: Map(item -> row) }

export function drawRows(container, items, makeRow, epoch = '') {
  let list = drawn.get(container);
  if (!list || list.epoch !== epoch) {
    list = { epoch, rows: new Map() };
    drawn.set(container, list);
  }
  const rows = new Map();
  for (const item of items) rows.set(item, list.rows.get(item) ?? makeRow(item));
  for (const [item, row] of list.rows) if (rows.get(item) !== row) row.remove();
  // In order, moving only the rows out of place; whatever is left after the last goes.
  let at = container.firstChild;
  for (const row of rows.values()) {
    if (row === at) at = at.nextSibling;
    else container.insertBefore(row, at);
  }
  while (at) {
    const after = at.nextSibling;
    at.remove();
    at = after;
  }
  list.rows = rows;
}
