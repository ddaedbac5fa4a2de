// Judges the built page (build/web/site) with Lighthouse in Debian's chromium,
// headless, on its simulated phone: the four scores, the layout shift, the
// time to interactive and the bytes it weighs.
// `npm ci --prefix tools/web/lighthouse && node tools/web/lighthouse.mjs`.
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
  for (const category of Object.values(lhr.categories)) {
    console.log(`${category.title}: ${Math.round(category.score * 100)}`);
    for (const ref of category.auditRefs) {
      const audit = lhr.audits[ref.id];
      if (ref.weight > 0 && audit.score !== null && audit.score < 1) console.log(`  ${audit.title}: ${audit.displayValue || audit.score}`);
    }
  }
  const value = (id) => lhr.audits[id].displayValue;
  console.log(`layout shift ${value('cumulative-layout-shift')}, time to interactive ${value('interactive')}, ` +
              `${value('total-byte-weight')}`);
} finally {
  await chrome.kill();
  server.close();
}
