// Builds the page into one folder: index.html, app.js and app.css (the page, from src/page) and
// packer.js (the packet maker with its language libraries, from src/packer), everything bundled
// in, so the window loads nothing from anywhere else.
//   node build.mjs OUT_DIR
import { build } from 'esbuild';
import { copyFile, mkdir, readFile, rm } from 'node:fs/promises';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const out = resolve(process.argv[2] ?? join(here, 'dist'));

const files = ['index.html', 'app.js', 'app.css', 'packer.js', 'packer.js.LEGAL.txt', 'app.js.LEGAL.txt'];
// The cities list carries coordinates and codes the packer never reads: only the names go in.
const placeNamesOnly = {
  name: 'place-names-only',
  setup(b) {
    b.onLoad({ filter: /cities\.json[\\/]cities\.json$/ }, async (args) => {
      const names = new Set(JSON.parse(await readFile(args.path, 'utf8')).map((c) => c.name.toLowerCase()));
      return { contents: JSON.stringify([...names]), loader: 'json' };
    });
  },
};

// The spelling dictionaries ship as their derived word lists, one text per language.
const wordListsOnly = {
  name: 'word-lists-only',
  setup(b) {
    b.onLoad({ filter: /packer[\\/]dictionaries\.js$/ }, async () => {
      const { DICTIONARIES, wordText } = await import('./src/packer/dictionaries.js');
      const texts = Object.fromEntries(DICTIONARIES.map((l) => [l, wordText(l)]));
      const contents = `export const DICTIONARIES = ${JSON.stringify(DICTIONARIES)};
const TEXTS = ${JSON.stringify(texts)};
export const wordText = (lang) => TEXTS[lang];`;
      return { contents, loader: 'js' };
    });
  },
};

await mkdir(out, { recursive: true });
await Promise.all(files.map((f) => rm(join(out, f), { force: true })));
await build({
  entryPoints: { app: join(here, 'src/page/main.js'), packer: join(here, 'src/packer/main.js') },
  outdir: out,
  bundle: true,
  format: 'iife',
  minify: true,
  legalComments: 'linked',
  charset: 'utf8',
  target: ['es2022', 'chrome110', 'safari16'],
  logLevel: 'warning',
  plugins: [placeNamesOnly, wordListsOnly],
});
await copyFile(join(here, 'src/index.html'), join(out, 'index.html'));
