// Entry point of the page's script, loaded at the end of the body.
import './style.css';
import { startPage } from './app.js';

startPage();
