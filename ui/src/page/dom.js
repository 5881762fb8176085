// Small helpers for drawing: an element by its id, a new element, a path shown in pieces.
export const $ = (id) => document.getElementById(id);

// A new element: attributes (a function under "on..." listens to that event), then children.
export function h(tag, attrs = {}, ...children) {
  const el = document.createElement(tag);
  for (const [k, v] of Object.entries(attrs)) {
    if (v == null || v === false) continue;
    if (k === 'class') el.className = v;
    else if (k.startsWith('on')) el.addEventListener(k.slice(2), v);
    else el.setAttribute(k, v === true ? '' : v);
  }
  for (const c of children.flat()) if (c != null && c !== false) el.append(c);
  return el;
}

// Sets a property only when it changes, and says whether it did: writing the same text again
// still replaces the text node, which costs the web process a layout and a repaint.
export function put(el, key, value) {
  if (el[key] === value) return false;
  el[key] = value;
  return true;
}

// A long path may break after each slash rather than anywhere.
export function setPath(el, path) {
  el.replaceChildren(...String(path).split(/(?<=\/)/).flatMap((piece, i) => (i ? [h('wbr'), piece] : [piece])));
}
