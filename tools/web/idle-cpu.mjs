// Measures the CPU of a waiting tab: the CPU time of all of Debian's
// chromium's processes over 10 s with the page waiting at the title and at a
// choice, less the same over 10 s with a blank tab, in the same browser.
// `node tools/web/idle-cpu.mjs` (after scripts/web --build-only and npm ci --prefix tests/web).
import {createRequire} from 'node:module';
import {dirname, join, resolve} from 'node:path';
import {fileURLToPath} from 'node:url';

import {serve} from './serve.mjs';

const ROOT = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');
const SITE = join(ROOT, 'build', 'web', 'site');
const {chromium} = createRequire(join(ROOT, 'tests', 'web', 'package.json'))('playwright-core');
const CHROMIUM = process.env.VORN2_CHROMIUM || '/usr/bin/chromium';
const SECONDS = 10;
// What a browser does just after it started or a page loaded is not
// waiting, nor are the 30 s after the player was last about, while the page
// listens for pads (and the browser polls them).
const SETTLE_SECONDS = 32;
const BROWSER_START_SECONDS = 25;

const server = await serve(SITE);
const browser = await chromium.launch({executablePath: CHROMIUM, args: ['--no-sandbox']});
const cdp = await browser.newBrowserCDPSession();
// The CPU seconds of every process of the browser so far.
const cpu = async () => {
  const {processInfo} = await cdp.send('SystemInfo.getProcessInfo');
  return processInfo.reduce((sum, process) => sum + process.cpuTime, 0);
};
const over = async (what) => {
  await new Promise((done) => setTimeout(done, SETTLE_SECONDS * 1000));
  const before = await cpu();
  await new Promise((done) => setTimeout(done, SECONDS * 1000));
  const share = (await cpu() - before) / SECONDS;
  console.log(`${what}: ${(share * 100).toFixed(2)} % of a core`);
  return share;
};

const page = await browser.newPage({viewport: {width: 1280, height: 900}});
await page.goto('about:blank');
// A new browser does its own work (its databases, its predictors) for about
// twenty seconds after it starts: that is not the page's.
await new Promise((done) => setTimeout(done, BROWSER_START_SECONDS * 1000));
const blank = await over('a blank tab');
await page.goto(`http://127.0.0.1:${server.address().port}/`);
const waiting = () => page.waitForFunction(() => window.vorn2.waiting(), null, {polling: 50});
await waiting();
const title = await over('the page at the title');
await page.locator('#screen').focus();
for (const key of ['Enter', 'Space', 'F1']) {
  await waiting();
  await page.keyboard.press(key);
}
await waiting();
const choice = await over('the page at a choice, the music off');
console.log(`over the blank tab: title ${((title - blank) * 100).toFixed(2)} %, ` +
            `choice ${((choice - blank) * 100).toFixed(2)} % of a core`);
await browser.close();
server.close();
