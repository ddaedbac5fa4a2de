// Measures the built page (build/web/site) in Debian's chromium, headless:
// its download size, the time to the title page, the CPU of a tab waiting
// there, and the frames drawn while the pointer moves.
// `node tools/web/measure.mjs` (after scripts/web --build-only and npm ci --prefix tests/web).
import {readdirSync, readFileSync} from 'node:fs';
import {createRequire} from 'node:module';
import {dirname, join, resolve} from 'node:path';
import {fileURLToPath} from 'node:url';
import {gzipSync} from 'node:zlib';

import {serve} from './serve.mjs';

const ROOT = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');
const SITE = join(ROOT, 'build', 'web', 'site');
const {chromium} = createRequire(join(ROOT, 'tests', 'web', 'package.json'))('playwright-core');
const CHROMIUM = process.env.VORN2_CHROMIUM || '/usr/bin/chromium';
const WAIT_SECONDS = 10;
const MOVE_SECONDS = 3;

const files = readdirSync(SITE);
const bytes = (gzip) => files.reduce((sum, name) => {
  const content = readFileSync(join(SITE, name));
  return sum + (gzip ? gzipSync(content, {level: 9}).length : content.length);
}, 0);
console.log(`page with the demo game: ${bytes(false)} bytes, ${bytes(true)} gzipped (${files.join(' ')})`);

const server = await serve(SITE);
const browser = await chromium.launch({executablePath: CHROMIUM, args: ['--no-sandbox']});
const page = await browser.newPage({viewport: {width: 1280, height: 900}});
const started = Date.now();
await page.goto(`http://127.0.0.1:${server.address().port}/`);
await page.waitForFunction(() => window.vorn2.waiting(), null, {polling: 5});
console.log(`navigation to the title page, waiting for a key: ${Date.now() - started} ms`);

const cdp = await page.context().newCDPSession(page);
await cdp.send('Performance.enable');
const busy = async () => {
  const {metrics} = await cdp.send('Performance.getMetrics');
  return metrics.find((m) => m.name === 'TaskDuration').value;
};
const before = await busy();
await page.waitForTimeout(WAIT_SECONDS * 1000);
const share = (await busy() - before) / WAIT_SECONDS;
console.log(`CPU of the tab waiting on the title page (its main thread): ${(share * 100).toFixed(1)} % of one core`);

// Into the first chapter, then the pointer back and forth as fast as keys come.
for (const key of ['Enter', 'Space']) {
  await page.waitForFunction(() => window.vorn2.waiting(), null, {polling: 5});
  await page.keyboard.press(key);
}
await page.waitForFunction(() => window.vorn2.waiting(), null, {polling: 5});
const framesBefore = await page.evaluate(() => window.vorn2.frames());
const moveStart = Date.now();
let presses = 0;
for (; Date.now() - moveStart < MOVE_SECONDS * 1000; presses++) {
  await page.keyboard.press(presses % 20 < 10 ? 'ArrowRight' : 'ArrowLeft');
}
const seconds = (Date.now() - moveStart) / 1000;
const frames = await page.evaluate(() => window.vorn2.frames()) - framesBefore;
console.log(`frames drawn while the pointer moves: ${(frames / seconds).toFixed(1)} a second ` +
            `(${(presses / seconds).toFixed(0)} keys a second)`);
await browser.close();
server.close();
