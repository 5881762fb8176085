// Reminders as the page keeps them: scheduled through the native side, cancelled, marked as not
// scheduled (or not cancelled for good) when it says a change could not be stored, and moved to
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

// Gone from the list at once; kept, hidden, until the native side says the cancel is stored,
// so one it could not store comes back marked and can be cancelled again.
export function cancelReminder(page, id) {
  const { state } = page;
  state.reminders = state.reminders.map((r) => (r.id === id && r.state !== 'fired' ? { ...r, state: 'cancelling' } : r));
  page.save('reminders');
  drawReminders(page);
  post('cancel', { id });
}

// The native side's "reminder_cancelled": stored, so forgotten here too.
export function reminderCancelled(page, m) {
  const { state } = page;
  const id = String(m.id ?? '');
  if (!state.reminders.some((r) => r.id === id && r.state === 'cancelling')) return;
  state.reminders = state.reminders.filter((r) => !(r.id === id && r.state === 'cancelling'));
  page.save('reminders');
  drawReminders(page);
}

// The native side's "cancel_failed": it will not be shown now, but may come after a restart.
export function cancelFailed(page, m) {
  const { state } = page;
  const id = String(m.id ?? '');
  const known = state.reminders.find((r) => r.id === id && (r.state === 'cancelling' || r.state === 'uncancelled'));
  if (!known) return;
  state.reminders = state.reminders.map((r) => (r === known ? { ...r, state: 'uncancelled', why: String(m.text ?? '') } : r));
  page.save('reminders');
  drawReminders(page);
}

// Cancels left unanswered when the page went away are sent again.
export function resendCancels(page) {
  for (const r of page.state.reminders) if (r.state === 'cancelling') post('cancel', { id: r.id });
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
  const known = page.state.reminders.find((r) => r.id === id && (r.state === 'failed' || r.state === 'uncancelled'));
  if (known?.state === 'failed') schedule(page, known.id, known.at, known.body);
  else if (known) cancelReminder(page, known.id);
}
