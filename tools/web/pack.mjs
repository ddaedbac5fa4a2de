// Makes the built site ready to serve: `node pack.mjs SOURCE_SITE SITE ICONS`.
// The page's script is bundled with the modules it imports and its style
// sheet put into it, the scripts are minified (Debian's esbuild), the page
// and its service worker get the site's version (a hash of what it serves,
// so that a browser keeps each file until a new version comes and the
// service worker knows what to keep offline), the icons are copied, and
// every file gets its Brotli and gzip forms beside it (FILE.br, FILE.gz).
import {execFileSync} from 'node:child_process';
import {createHash} from 'node:crypto';
import {copyFileSync, existsSync, readdirSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {basename, join} from 'node:path';
import {brotliCompressSync, constants, gzipSync} from 'node:zlib';

const [source, site, icons] = process.argv.slice(2);
if (!source || !site || !icons) {
  console.error('usage: node pack.mjs SOURCE_SITE SITE ICONS');
  process.exit(2);
}
// The icon sizes of the tab (16, drawn for its size) and of the manifest,
// from the icons' folders.
const ICON_SIZES = [16, 48, 256, 512].filter((size) => existsSync(join(icons, String(size))));
// Written from their sources here, with the version in them.
const VERSIONED = ['index.html', 'sw.js'];
const COMPRESSED = /\.(html|js|wasm|data|webmanifest)$/;
// The page's style sheet, put into the page.
const STYLE = 'page.css';

for (const name of readdirSync(site)) {
  if (/\.(br|gz)$/.test(name)) rmSync(join(site, name));
}
for (const size of ICON_SIZES) {
  copyFileSync(join(icons, String(size), 'org.vorn2.Play.png'), join(site, `icon-${size}.png`));
}
// The engine's script is a classic one, whose top-level names the page
// uses; the page's own are modules. The versioned ones are minified as
// they are written. The page's script comes in one piece, the modules it
// imports in it, and only what it imports later (the zip reader) stays a
// file of its own; its style sheet is in the page itself, so that nothing
// holds back the first paint: each a request fewer on the way to the title.
const esbuild = (file, ...how) => execFileSync('esbuild', [file, '--minify', '--target=es2020', '--log-level=warning', ...how]);
const minify = (file, ...how) => esbuild(file, '--allow-overwrite', `--outfile=${file}`, ...how);
const metafile = join(site, 'page.meta.json');
esbuild(join(source, 'page.js'), '--bundle', '--format=esm', `--outfile=${join(site, 'page.js')}`, `--metafile=${metafile}`);
const bundled = Object.keys(JSON.parse(readFileSync(metafile, 'utf8')).inputs).map((input) => basename(input));
const style = esbuild(join(source, STYLE)).toString().trim();
for (const name of [metafile, ...bundled.filter((name) => name !== 'page.js'), STYLE]) rmSync(join(site, basename(name)), {force: true});
for (const name of readdirSync(site)) {
  if (name === 'vorn2.js') minify(join(site, name));
  else if (name.endsWith('.js') && ![...VERSIONED, 'page.js'].includes(name)) minify(join(site, name), '--format=esm');
}
const served = readdirSync(site).filter((name) => !VERSIONED.includes(name)).sort();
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
