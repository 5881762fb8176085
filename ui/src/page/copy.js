// A copy button puts the text of the element it names (data-copy) on the clipboard, and says
// for a moment whether that worked.
import { $, h } from './dom.js';
import { announce } from './announce.js';

export async function copy(button) {
  const source = $(button.dataset.copy);
  const text = source?.textContent ?? '';
  if (!text) return;
  let done = false;
  try {
    await navigator.clipboard.writeText(text);
    done = true;
  } catch {
    const area = h('textarea', { class: 'sr-only', readonly: true });
    area.value = text;
    document.body.append(area);
    area.select();
    try { done = document.execCommand('copy'); } catch { done = false; }
    area.remove();
  }
  const label = button.textContent;
  button.textContent = done ? 'Copied' : 'Copy failed';
  announce(done ? 'Copied.' : 'Could not copy.');
  setTimeout(() => { button.textContent = label === 'Copied' || label === 'Copy failed' ? 'Copy' : label; }, 1500);
}
