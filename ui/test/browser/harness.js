// Runs the built page in Debian's chromium behind a stand-in for the native side: a local
// file server on 127.0.0.1, and a bridge that behaves as the app's window does (messages sent
// before "loaded" wait, then the "native" message answers each "loaded").
import { chromium } from 'playwright-core';
import { createServer } from 'node:http';
import { accessSync, constants, existsSync, readFileSync, statSync } from 'node:fs';
import { delimiter, dirname, extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
export const PAGE_DIR = resolve(process.env.PELLOMAR_UI_DIR ?? join(here, '../../dist'));
export const SHOT_DIR = resolve(process.env.PELLOMAR_SCREENSHOTS ?? join(PAGE_DIR, '../ui-screenshots'));

export function findChromium() {
  for (const dir of (process.env.PATH ?? '').split(delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const file = join(dir, name);
      try {
        accessSync(file, constants.X_OK);
        if (statSync(file).isFile()) return file;
      } catch { /* not here */ }
    }
  }
  throw new Error('chromium is not on PATH: run scripts/install-deps');
}

const TYPES = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.css': 'text/css; charset=utf-8', '.txt': 'text/plain; charset=utf-8', '.png': 'image/png', '.svg': 'image/svg+xml' };

// Serves the page folder as the app's scheme handler does: only files inside it.
export async function serve(dir = PAGE_DIR) {
  if (!existsSync(join(dir, 'index.html'))) throw new Error(`no built page in ${dir}`);
  const server = createServer((req, res) => {
    const path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = normalize(join(dir, path === '/' ? 'index.html' : path));
    if (!(file + sep).startsWith(dir + sep) && file !== dir) { res.writeHead(404).end(); return; }
    try {
      const body = readFileSync(file);
      res.writeHead(200, { 'Content-Type': TYPES[extname(file)] ?? 'application/octet-stream', 'Content-Length': body.length });
      res.end(body);
    } catch {
      res.writeHead(404).end();
    }
  });
  await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
  const { port } = server.address();
  return {
    url: `http://127.0.0.1:${port}/index.html`,
    origin: `http://127.0.0.1:${port}`,
    close: () => new Promise((ok) => { server.closeAllConnections?.(); server.close(ok); }),
  };
}

export async function launch() {
  return chromium.launch({
    executablePath: findChromium(),
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--disable-default-apps',
      '--disable-extensions', '--no-first-run', '--disable-domain-reliability', '--disable-client-side-phishing-detection',
      '--metrics-recording-only', '--no-pings', '--disable-features=Translate,OptimizationHints,MediaRouter'],
  });
}

export const NATIVE = {
  type: 'native',
  platform: 'linux',
  listening: false,
  enrolled: false,
  agents: [],
  paths: {
    mcp: '/opt/pellomar/bin/pellomar-mcp',
    inbox: '/home/owner/.local/share/pellomar/inbox.md',
    micDriver: '/opt/pellomar/share/pellomar/mic/pellomar-microphone.conf',
    fetchModels: 'pellomar-fetch-models',
    micInstalled: false,
  },
};

// One page in its own context, with the stand-in native side.
export class Window {
  static async open(browser, server, { colorScheme = 'light', native = NATIVE, viewport = { width: 440, height: 760 }, allow = [] } = {}) {
    const w = new Window();
    w.native = structuredClone(native);
    w.posted = [];
    w.queued = [];
    w.loaded = false;
    w.foreign = [];
    w.context = await browser.newContext({ viewport, colorScheme, timezoneId: 'Europe/Berlin', locale: 'en-GB', reducedMotion: 'reduce' });
    await w.context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: server.origin });
    // Nothing but the page's own files may load (and a stand-in service the test names).
    await w.context.route('**/*', (route) => {
      const url = route.request().url();
      if ([server.origin, ...allow].some((o) => url.startsWith(`${o}/`))) return route.continue();
      w.foreign.push(route.request().url());
      return route.abort();
    });
    await w.context.exposeBinding('__pellomarPost', (_source, msg, nativeDefined) => w.received(msg, nativeDefined));
    await w.context.addInitScript(() => {
      window.webkit = { messageHandlers: { pellomar: { postMessage: (m) => window.__pellomarPost(JSON.parse(JSON.stringify(m)), typeof window.pellomarNative === 'function') } } };
    });
    w.page = await w.context.newPage();
    w.errors = [];
    w.page.on('pageerror', (e) => w.errors.push(String(e)));
    // A failed request to a stand-in service is the browser's report, not a fault of the page.
    w.page.on('console', (m) => {
      const elsewhere = /^Failed to load resource/.test(m.text()) && !m.location().url.startsWith(server.origin);
      if (m.type() === 'error' && !elsewhere) w.errors.push(m.text());
    });
    w.server = server;
    return w;
  }

  async load() {
    await this.page.goto(this.server.url);
    await this.until((m) => m.cmd === 'loaded');
    await this.page.waitForFunction(() => document.getElementById('listen') && !document.getElementById('listen').disabled);
  }

  received(msg, nativeDefined) {
    this.posted.push({ ...msg, nativeDefined });
    if (msg.cmd === 'loaded') {
      this.loaded = true;
      const queued = this.queued.splice(0);
      for (const m of queued) this.deliver(m);
      this.deliver(this.native);
    }
  }

  deliver(m) {
    return this.page.evaluate(`window.pellomarNative && window.pellomarNative(${JSON.stringify(m)})`).catch(() => {});
  }

  // As the native side sends: now once the page has loaded, otherwise when it says "loaded".
  async send(...messages) {
    for (const m of messages) {
      if (this.loaded) await this.deliver(m);
      else this.queued.push(m);
    }
  }

  commands(cmd) {
    return this.posted.filter((m) => m.cmd === cmd);
  }

  // The n-th command of that name, once it has come (posts reach the test asynchronously).
  async nth(cmd, n = 1) {
    await this.until(() => this.commands(cmd).length >= n, `${n} × "${cmd}"`);
    return this.commands(cmd)[n - 1];
  }

  async until(test, what = 'a message') {
    const start = Date.now();
    for (;;) {
      const found = this.posted.find(test);
      if (found) return found;
      if (Date.now() - start > 30000) throw new Error(`the page never posted ${what}`);
      await new Promise((ok) => setTimeout(ok, 20));
    }
  }

  async close() {
    await this.context.close();
  }
}
