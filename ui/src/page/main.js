// The page's script, app.js, loaded at the end of the body; its styles become app.css.
import '../style.css';
import { startPage } from './start.js';

startPage();
