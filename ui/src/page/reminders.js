// Reminders as the page keeps them: scheduled through the native side, cancelled, marked as not
// scheduled when it says one could not be stored, and moved to the ones that came when it says
// one fired.
import { post } from './bridge.js';
import { KEEP_FIRED } from './state.js';
import { drawReminders } from './panels/reminders.js';

export function schedule(page, id, at, body) {
  const { state } = page;
  post('schedule', { id, at, body });
  state.reminders = [...state.reminders.filter((r) => r.id !== id), { id, at, body, state: 'scheduled' }];
  page.save('reminders');
  drawReminders(page);
}

export function cancelReminder(page, id) {
  const { state } = page;
  post('cancel', { id });
  state.reminders = state.reminders.filter((r) => r.id !== id);
  page.save('reminders');
  drawReminders(page);
}

// The native side's "reminder_fired": known or not, it joins the ones that came.
export function reminderFired(page, m) {
  const { state } = page;
  const id = String(m.id ?? '');
  const known = state.reminders.find((r) => r.id === id);
  const fired = { id, at: known?.at ?? '', body: typeof m.body === 'string' ? m.body : known?.body ?? '', state: 'fired', firedAt: page.now() };
  const firedOnes = [fired, ...state.reminders.filter((r) => r.state === 'fired' && r.id !== id)].slice(0, KEEP_FIRED);
  state.reminders = [...state.reminders.filter((r) => r.state !== 'fired' && r.id !== id), ...firedOnes];
  page.save('reminders');
  drawReminders(page);
}

// The native side's "reminder_failed": it was not stored, so it will not come. It stays, marked
// with why, so the owner can try again.
export function reminderFailed(page, m) {
  const { state } = page;
  const id = String(m.id ?? '');
  const known = state.reminders.find((r) => r.id === id && r.state !== 'fired');
  if (!known) return;
  state.reminders = state.reminders.map((r) => (r === known ? { ...r, state: 'failed', why: String(m.text ?? '') } : r));
  page.save('reminders');
  drawReminders(page);
}

export function retryReminder(page, id) {
  const known = page.state.reminders.find((r) => r.id === id && r.state === 'failed');
  if (known) schedule(page, known.id, known.at, known.body);
}
