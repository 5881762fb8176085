// What the page benches run inside the page, in chromium and in WebKitGTK alike: the built
// packet maker, as the page calls it, over every phrase. Plain functions, handed to the browser
// as their source, so they may use nothing from outside.

// Run at "loaded" (or earlier): notes when packer.js has run, if it has not yet.
export function watchPacker() {
  window.__packerAt ??= null;
  if (window.pellomarPacker || Object.getOwnPropertyDescriptor(window, 'pellomarPacker')) return;
  Object.defineProperty(window, 'pellomarPacker', {
    configurable: true,
    set(v) {
      window.__packerAt = performance.now();
      Object.defineProperty(window, 'pellomarPacker', { value: v, writable: true, configurable: true });
    },
  });
}

// The first phrase, then every phrase three times: times in ms, and the slowest phrase of the
// first round (where each language's word list is fetched on its first phrase).
export async function measurePacker({ phrases, at, rounds = 3 }) {
  while (!window.pellomarPacker) await new Promise((ok) => setTimeout(ok, 2));
  const { pack } = window.pellomarPacker;
  const times = [];
  let slowest = { ms: 0 };
  for (let round = 0; round < rounds; round++) {
    for (const [i, { lang, text }] of phrases.entries()) {
      const t = performance.now();
      await pack({ id: `b${round}-${i}`, text, at }, null);
      const ms = performance.now() - t;
      times.push(ms);
      if (round === 0 && i > 0 && ms > slowest.ms) slowest = { ms, lang, text };
    }
  }
  // Whether the data files came: "Coche" is an everyday word only with the Spanish list.
  const probe = (await pack({ id: 'probe', text: 'Tengo que llamar a Ximena Torres por el Coche.', at }, null)).packet.raw_clean;
  const warm = times.slice(1).sort((a, b) => a - b);
  const q = (f) => warm[Math.min(warm.length - 1, Math.floor(f * warm.length))];
  return { first: times[0], median: q(0.5), p95: q(0.95), max: warm.at(-1), runs: times.length, slowest, probe };
}

// The whole script the desktop bench injects at "loaded": it reports in one console line.
export function injected(phrases, at, rounds = 3) {
  return `(${watchPacker})();
(${measurePacker})(${JSON.stringify({ phrases, at, rounds })}).then((f) => {
  const nav = performance.getEntriesByType('navigation')[0];
  console.log('page: ' + JSON.stringify({ type: 'bench', injectedAt: window.__injectedAt, interactive: nav && nav.domInteractive, packerAt: window.__packerAt, ...f }));
});`.replace(/^/, 'window.__injectedAt = performance.now();\n');
}
