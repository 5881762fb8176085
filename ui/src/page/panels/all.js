// Every panel drawn afresh: at the start, and when the native side says where things stand.
import { drawListen } from './listen.js';
import { drawLevel } from './level.js';
import { drawVoice } from './voice.js';
import { drawHeard } from './heard.js';
import { drawError } from './error.js';
import { drawPackets } from './inbox.js';
import { drawAgents } from './agents.js';
import { drawReminders } from './reminders.js';
import { drawSettings } from './settings.js';
import { drawDemo } from './demo.js';
import { drawAbout } from './about.js';
import { drawTeach } from './teach.js';

export function drawAll(page) {
  for (const draw of [drawListen, drawLevel, drawVoice, drawHeard, drawError, drawPackets, drawAgents, drawReminders, drawSettings, drawDemo, drawAbout, drawTeach]) draw(page);
}
