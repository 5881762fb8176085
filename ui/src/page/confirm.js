// The page's own confirmation dialog: resolves true when the owner chose the dangerous button.
import { $ } from './dom.js';

export function confirm(title, text, ok) {
  const dialog = $('confirm');
  return new Promise((resolve) => {
    $('confirm-title').textContent = title;
    $('confirm-text').textContent = text;
    $('confirm-ok').textContent = ok;
    dialog.returnValue = '';
    dialog.addEventListener('close', () => resolve(dialog.returnValue === 'ok'), { once: true });
    dialog.showModal();
    $('confirm-cancel').focus();
  });
}
