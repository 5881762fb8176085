// The reminders: those scheduled, soonest first, each with its cancel button (one that could not
// be stored says why and can be tried again), and those that came.
import { $, h } from '../dom.js';
import { dayAndTime } from '../format.js';

export function drawReminders({ state, now }) {
  const at = (r) => Date.parse(r.at);
  const scheduled = state.reminders.filter((r) => r.state === 'scheduled' || r.state === 'failed').sort((a, b) => at(a) - at(b));
  const when = (r) => (Number.isFinite(at(r)) ? dayAndTime(at(r), now()) : 'at once');
  const fired = state.reminders.filter((r) => r.state === 'fired');
  // A press on a cancel button is an action (actions.js): each names its reminder.
  $('reminders').replaceChildren(...scheduled.map((r) => h('li', { class: r.state === 'failed' ? 'reminder failed' : 'reminder' },
    h('div', {}, h('p', {}, r.body || 'Reminder'), h('p', { class: 'meta' }, r.state === 'failed' ? `Not scheduled: ${r.why || 'it could not be saved'}` : when(r))),
    r.state === 'failed' && h('button', { type: 'button', class: 'button quiet small', 'aria-label': `Try the reminder again: ${r.body}`, 'data-retry': r.id }, 'Try again'),
    h('button', { type: 'button', class: 'button quiet small', 'aria-label': `Cancel the reminder: ${r.body}`, 'data-reminder': r.id }, 'Cancel'))));
  $('fired').replaceChildren(...fired.map((r) => h('li', { class: 'reminder' },
    h('div', {}, h('p', {}, r.body || 'Reminder'), h('p', { class: 'meta' }, `Came ${dayAndTime(r.firedAt, now())}`)))));
  $('reminders-empty').hidden = scheduled.length > 0;
  $('fired-empty').hidden = fired.length > 0;
}
