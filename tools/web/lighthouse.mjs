// Judges the built page (build/web/site) with Lighthouse in Debian's chromium,
// headless, on its simulated phone: the four scores, the layout shift, the
// time to interactive and the bytes it weighs, then where the main thread's
// time went (its long tasks, and the work by kind and by script).
// `npm ci --prefix tools/web/lighthouse && node tools/web/lighthouse.mjs [REPORT.json]`
// (the whole report is written to REPORT.json when given).
import {writeFileSync} from 'node:fs';
import {createRequire} from 'node:module';
import {dirname, join, resolve} from 'node:path';
import {fileURLToPath} from 'node:url';

import {serve} from './serve.mjs';

const ROOT = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');
const SITE = join(ROOT, 'build', 'web', 'site');
const CHROMIUM = process.env.VORN2_CHROMIUM || '/usr/bin/chromium';
const here = createRequire(join(ROOT, 'tools', 'web', 'lighthouse', 'package.json'));
const {default: lighthouse} = await import(here.resolve('lighthouse'));
const chromeLauncher = await import(here.resolve('chrome-launcher'));

const server = await serve(SITE);
// Chromium refuses its sandbox to root.
const flags = ['--headless=new', ...(process.getuid?.() === 0 ? ['--no-sandbox'] : [])];
const chrome = await chromeLauncher.launch({chromePath: CHROMIUM, chromeFlags: flags});
try {
  const {lhr} = await lighthouse(`http://127.0.0.1:${server.address().port}/`, {
    port: chrome.port, output: 'json', logLevel: 'error',
    onlyCategories: ['performance', 'accessibility', 'best-practices', 'seo'],
  });
  if (process.argv[2]) writeFileSync(process.argv[2], JSON.stringify(lhr));
  for (const category of Object.values(lhr.categories)) {
    console.log(`${category.title}: ${Math.round(category.score * 100)}`);
    for (const ref of category.auditRefs) {
      const audit = lhr.audits[ref.id];
      if (ref.weight > 0 && audit.score !== null && audit.score < 1) console.log(`  ${audit.title}: ${audit.displayValue || audit.score}`);
    }
  }
  const value = (id) => lhr.audits[id].displayValue;
  console.log(`layout shift ${value('cumulative-layout-shift')}, time to interactive ${value('interactive')}, ` +
              `total blocking time ${value('total-blocking-time')}, ${value('total-byte-weight')}`);
  const items = (id) => lhr.audits[id].details?.items || [];
  const ms = (n) => `${Math.round(n)} ms`;
  console.log('long tasks:');
  for (const task of items('long-tasks')) console.log(`  ${ms(task.startTime)} +${ms(task.duration)} ${task.url}`);
  console.log('main-thread work:');
  for (const work of items('mainthread-work-breakdown')) console.log(`  ${work.groupLabel}: ${ms(work.duration)}`);
  for (const script of items('bootup-time')) {
    console.log(`  ${script.url}: ${ms(script.scripting)} scripting, ${ms(script.scriptParseCompile)} compiling`);
  }
} finally {
  await chrome.kill();
  server.close();
}
