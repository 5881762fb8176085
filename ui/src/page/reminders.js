// Reminders as the page keeps them: scheduled through the native side, cancelled, and moved to
// the ones that came when it says one fired.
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
  state.reminders = [...state.reminders.filter((r) => r.state === 'scheduled' && r.id !== id), ...firedOnes];
  page.save('reminders');
  drawReminders(page);
}
