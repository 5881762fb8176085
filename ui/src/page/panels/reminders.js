// The reminders: those scheduled, soonest first, each with its cancel button (one whose change
// could not be stored says why and can be tried again), and those that came.
import { $, h } from '../dom.js';
import { dayAndTime } from '../format.js';

export function drawReminders({ state, now }) {
  const at = (r) => Date.parse(r.at);
  const scheduled = state.reminders.filter((r) => ['scheduled', 'failed', 'uncancelled'].includes(r.state)).sort((a, b) => at(a) - at(b));
  const why = (r) => (r.state === 'failed'
    ? `Not scheduled: ${r.why || 'it could not be saved'}`
    : `Cancelled, but it may come after a restart: ${r.why || 'the cancel could not be saved'}`);
  const when = (r) => (Number.isFinite(at(r)) ? dayAndTime(at(r), now()) : 'at once');
  const fired = state.reminders.filter((r) => r.state === 'fired');
  // A press on a cancel button is an action (actions.js): each names its reminder.
  $('reminders').replaceChildren(...scheduled.map((r) => h('li', { class: r.state === 'scheduled' ? 'reminder' : 'reminder failed' },
    h('div', {}, h('p', {}, r.body || 'Reminder'), h('p', { class: 'meta' }, r.state === 'scheduled' ? when(r) : why(r))),
    r.state !== 'scheduled' && h('button', { type: 'button', class: 'button quiet small', 'aria-label': `Try the reminder again: ${r.body}`, 'data-retry': r.id }, 'Try again'),
    r.state !== 'uncancelled' && h('button', { type: 'button', class: 'button quiet small', 'aria-label': `Cancel the reminder: ${r.body}`, 'data-reminder': r.id }, 'Cancel'))));
  $('fired').replaceChildren(...fired.map((r) => h('li', { class: 'reminder' },
    h('div', {}, h('p', {}, r.body || 'Reminder'), h('p', { class: 'meta' }, `Came ${dayAndTime(r.firedAt, now())}`)))));
  $('reminders-empty').hidden = scheduled.length > 0;
  $('fired-empty').hidden = fired.length > 0;
}
