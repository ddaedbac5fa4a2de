// Makes the site to serve, anew each time, from the page's files and the
// engine the linker wrote: `node pack.mjs SOURCE_SITE ENGINE SITE ICONS`.
// The page's script is bundled with the modules it imports and its style
// sheet put into the page, the scripts are minified (Debian's esbuild), the
// page and its service worker get the site's version (a hash of what it
// serves, so that a browser keeps each file until a new version comes and
// the service worker knows what to keep offline), the icons are copied, and
// every file gets its Brotli and gzip forms beside it (FILE.br, FILE.gz).
// The same sources give the same site, and so the same version.
import {execFileSync} from 'node:child_process';
import {createHash} from 'node:crypto';
import {copyFileSync, existsSync, mkdirSync, readdirSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {basename, join} from 'node:path';
import {brotliCompressSync, constants, gzipSync} from 'node:zlib';

const [source, engine, site, icons] = process.argv.slice(2);
if (!source || !engine || !site || !icons) {
  console.error('usage: node pack.mjs SOURCE_SITE ENGINE SITE ICONS');
  process.exit(2);
}
// The icon sizes of the tab (16, drawn for its size) and of the manifest,
// from the icons' folders.
const ICON_SIZES = [16, 48, 256, 512].filter((size) => existsSync(join(icons, String(size))));
// Written from their sources last, with the version in them.
const VERSIONED = ['index.html', 'sw.js'];
const COMPRESSED = /\.(html|js|wasm|data|webmanifest)$/;
// The page's script, and its style sheet, which goes into the page.
const SCRIPT = 'page.js';
const STYLE = 'page.css';
// What the linker wrote: the engine's script, its wasm and the demo game, and the sound's wasm.
const ENGINE_FILES = ['vorn2.js', 'vorn2.wasm', 'vorn2.data', 'speaker.wasm'];

rmSync(site, {recursive: true, force: true});
mkdirSync(site, {recursive: true});
for (const size of ICON_SIZES) {
  copyFileSync(join(icons, String(size), 'org.vorn2.Play.png'), join(site, `icon-${size}.png`));
}

// The engine's script is a classic one, whose top-level names the page
// uses; the page's own are modules. The page's script comes in one piece,
// the modules it imports in it, and only what it imports later (the zip
// reader) stays a file of its own; its style sheet is in the page itself, so
// that nothing holds back the first paint: each a request fewer on the way
// to the title.
const esbuild = (file, ...how) => execFileSync('esbuild', [file, '--minify', '--target=es2020', '--log-level=warning', ...how]);
const metafile = join(site, 'page.meta.json');
esbuild(join(source, SCRIPT), '--bundle', '--format=esm', `--outfile=${join(site, SCRIPT)}`, `--metafile=${metafile}`);
const bundled = Object.keys(JSON.parse(readFileSync(metafile, 'utf8')).inputs).map((input) => basename(input));
rmSync(metafile);
const style = esbuild(join(source, STYLE)).toString().trim();
for (const name of readdirSync(source)) {
  if ([...VERSIONED, ...bundled, STYLE].includes(name)) continue;
  if (name.endsWith('.js')) esbuild(join(source, name), '--format=esm', `--outfile=${join(site, name)}`);
  else copyFileSync(join(source, name), join(site, name));
}
for (const name of ENGINE_FILES) {
  if (name.endsWith('.js')) esbuild(join(engine, name), `--outfile=${join(site, name)}`);
  else copyFileSync(join(engine, name), join(site, name));
}

const served = readdirSync(site).sort();
const hash = createHash('sha256').update(STYLE).update(style);
for (const name of served) hash.update(name).update(readFileSync(join(site, name)));
const version = hash.digest('hex').slice(0, 12);

// What the service worker keeps: the page (by its folder's address) and every file but itself.
const kept = ['./', ...served.map((name) => `${name}?v=${version}`)];
const fill = (text) => text.replaceAll('@VERSION@', version).replace('@FILES@', JSON.stringify(kept))
  .replace(`<link rel="stylesheet" href="${STYLE}">`, `<style>${style}</style>`);
for (const name of VERSIONED) writeFileSync(join(site, name), fill(readFileSync(join(source, name), 'utf8')));
if (!readFileSync(join(site, 'index.html'), 'utf8').includes('<style>')) throw new Error(`index.html lost ${STYLE}`);

for (const name of readdirSync(site)) {
  if (!COMPRESSED.test(name)) continue;
  const content = readFileSync(join(site, name));
  writeFileSync(join(site, `${name}.br`), brotliCompressSync(content, {
    params: {[constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: content.length}}));
  writeFileSync(join(site, `${name}.gz`), gzipSync(content, {level: 9}));
}
console.log(`vorn2: site version ${version}`);
