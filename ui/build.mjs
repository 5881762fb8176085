// Builds the page into one folder: index.html, app.js and app.css (the page, from src/page),
// packer.js (the packet maker with its language libraries, from src/packer) and the packer's
// data files (words-LANG.txt, cities.txt), so the window loads nothing from anywhere else.
//   node build.mjs OUT_DIR
import { build } from 'esbuild';
import { copyFile, mkdir, rm, writeFile } from 'node:fs/promises';
import { dataTexts } from './src/packer/dictionaries.js';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const out = resolve(process.argv[2] ?? join(here, 'dist'));

const files = ['index.html', 'app.js', 'app.css', 'packer.js', 'packer.js.LEGAL.txt', 'app.js.LEGAL.txt', ...dataTexts().map(([f]) => f)];
// In the page the packer fetches its data files instead of reading the packages.
const fetchedData = {
  name: 'fetched-data',
  setup(b) {
    b.onResolve({ filter: /[\\/]data-source\.js$/ }, (args) => ({ path: join(args.resolveDir, 'data-fetch.js') }));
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
  plugins: [fetchedData],
});
await copyFile(join(here, 'src/index.html'), join(out, 'index.html'));
await Promise.all(dataTexts().map(([f, text]) => writeFile(join(out, f), text())));
