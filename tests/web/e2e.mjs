// The page in Debian's chromium, headless, against the native program: the
// same pictures, the same walkthrough, the same saves. Needs the release
// build (the native program) and the web build (build/web/site).
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {randomBytes} from 'node:crypto';
import {cpSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {dirname, join, resolve} from 'node:path';
import {after, before, describe, test} from 'node:test';
import {fileURLToPath} from 'node:url';
import {inflateSync} from 'node:zlib';

import {chromium} from 'playwright-core';

import {serve} from '../../tools/web/serve.mjs';

const ROOT = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');
const SITE = join(ROOT, 'build', 'web', 'site');
const PLAY = join(ROOT, 'build', 'release', 'bin', 'vorn2-play');
const WALKTHROUGH = join(ROOT, 'games', 'demo', 'walkthrough.script');
const DEMO_GAME = join(ROOT, 'build', 'release', 'games', 'demo');
const CHROMIUM = process.env.VORN2_CHROMIUM || '/usr/bin/chromium';
const LETTERS = ['E', 'C', 'A', 'T', 'H'];
const STEP_TIMEOUT = 20000;

// The page's key for each key name of the headless script.
const DOM_KEYS = {
  Enter: 'Enter', Space: 'Space', Esc: 'Escape', Backspace: 'Backspace', Tab: 'Tab', Up: 'ArrowUp',
  Down: 'ArrowDown', Left: 'ArrowLeft', Right: 'ArrowRight', Home: 'Home', End: 'End', PgUp: 'PageUp',
  PgDn: 'PageDown', Ins: 'Insert', Del: 'Delete',
};
const domKey = (name) => DOM_KEYS[name] || name;

// The music plays on in real time while the page waits for the test's next
// key, so how far it has got is not what the headless run (where no time
// passes between a poll and the key) has; whether it plays is.
const MUSIC_PROGRESS = ['music_position', 'music_countdown', 'music_duration', 'music_tempo', 'music_octave_base'];
function timeless(state) {
  return Object.fromEntries(Object.entries(state).filter(([field]) => !MUSIC_PROGRESS.includes(field)));
}

// ---- The native program, headless, in a temporary folder.
const temporary = [];
function folder() {
  const path = mkdtempSync(join(tmpdir(), 'vorn2-web-'));
  temporary.push(path);
  return path;
}

// Runs `script` with vorn2-play on `letter`; the dumps land in the returned folder.
function native(script, {letter = 'E', saves = folder()} = {}) {
  const here = folder();
  writeFileSync(join(here, 'run.script'), script);
  execFileSync(PLAY, ['--display', letter, '--headless', join(here, 'run.script'), '--saves', saves],
               {stdio: ['ignore', 'ignore', 'pipe']});
  return here;
}

// ---- Game sources as players keep them: zip archives and floppy images.
const demoFiles = () => readdirSync(DEMO_GAME).map((name) => ({name, bytes: readFileSync(join(DEMO_GAME, name))}));

// A zip archive at `path` of `entries` ({path, bytes}), deflated, by Python's
// zipfile (the test's own, not the reader under test).
function makeZip(path, entries) {
  const listed = join(folder(), 'entries.json');
  writeFileSync(listed, JSON.stringify(entries.map((e) => ({path: e.path, bytes: Buffer.from(e.bytes).toString('base64')}))));
  execFileSync('python3', ['-c', `
import base64, json, sys, zipfile
with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:
    for e in json.load(open(sys.argv[2])):
        z.writestr(zipfile.ZipInfo(e['path']), base64.b64decode(e['bytes']), zipfile.ZIP_DEFLATED)
`, path, listed]);
  return path;
}

// A FAT12 floppy image of `kib` KB at `path` holding `files` under upper-case names, as DOS formats one.
function makeFloppy(path, files, kib = 360) {
  execFileSync('mkfs.fat', ['-C', path, String(kib)], {stdio: 'ignore'});
  const staging = folder();
  for (const {name, bytes} of files) {
    writeFileSync(join(staging, name.toUpperCase()), bytes);
    execFileSync('mcopy', ['-i', path, join(staging, name.toUpperCase()), '::']);
  }
  return path;
}

// The demo on two disks: the title and the first chapter on the first, the rest on the second.
function demoDisks() {
  const here = folder();
  const later = (name) => /[1-6]/.test(name);
  return [makeFloppy(join(here, 'disk1.img'), demoFiles().filter((f) => !later(f.name))),
          makeFloppy(join(here, 'disk2.img'), demoFiles().filter((f) => later(f.name)))];
}

// The PNG row filters: the byte predicted from the left, upper and upper-left ones.
function paeth(left, up, corner) {
  const p = left + up - corner;
  const [a, b, c] = [Math.abs(p - left), Math.abs(p - up), Math.abs(p - corner)];
  return a <= b && a <= c ? left : b <= c ? up : corner;
}
const PREDICTORS = [() => 0, (left) => left, (left, up) => up, (left, up) => (left + up) >> 1, paeth];

// The RGB pixels of a PNG as the native `shot` writes it (8-bit RGB, not interlaced).
function readPng(file) {
  const bytes = readFileSync(file);
  let width = 0;
  let height = 0;
  const data = [];
  for (let at = 8; at < bytes.length;) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString('latin1', at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      assert.deepEqual([body[8], body[9], body[12]], [8, 2, 0], `${file}: not 8-bit RGB`);
    }
    if (type === 'IDAT') data.push(body);
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * 3;
  const rgb = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const filter = PREDICTORS[raw[y * (stride + 1)]];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const left = x >= 3 ? rgb[y * stride + x - 3] : 0;
      const up = y > 0 ? rgb[(y - 1) * stride + x] : 0;
      const corner = x >= 3 && y > 0 ? rgb[(y - 1) * stride + x - 3] : 0;
      rgb[y * stride + x] = (line[x] + filter(left, up, corner)) & 0xFF;
    }
  }
  return {width, height, rgb};
}

// ---- The page.
let server;
let browser;
let address;

before(async () => {
  server = await serve(SITE);
  address = `http://127.0.0.1:${server.address().port}/`;
  browser = await chromium.launch({executablePath: CHROMIUM,
                                   args: ['--no-sandbox', '--autoplay-policy=no-user-gesture-required']});
});

after(async () => {
  await browser?.close();
  server?.close();
  for (const path of temporary) rmSync(path, {recursive: true, force: true});
});

async function open(context, letter = 'E') {
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.errors = errors;
  await page.goto(`${address}?display=${letter}`);
  await untilWaiting(page);
  return page;
}

async function untilWaiting(page) {
  await page.waitForFunction(() => window.vorn2.waiting(), null, {timeout: STEP_TIMEOUT, polling: 10});
}

// One key press as the headless script has it: given when the program waits.
async function press(page, name) {
  await untilWaiting(page);
  await page.keyboard.press(domKey(name));
}

// Compares, in the page, the picture the page's program shows and the same
// picture read back from the page's texture (which holds it at whole factors
// of its size, before it is drawn down to the page) with the RGB pixels of
// `expected`: the first differing byte of each, or -1.
async function comparePictures(page, expected) {
  return page.evaluate(({width, height, rgb}) => {
    const wanted = Uint8Array.from(atob(rgb), (c) => c.charCodeAt(0));
    const screen = window.vorn2.screen();
    const texture = window.vorn2.texture();
    const fx = texture.width / screen.width;
    const fy = texture.height / screen.height;
    const shown = texture.getContext('2d').getImageData(0, 0, texture.width, texture.height).data;
    let program = -1;
    let onCanvas = -1;
    for (let y = 0; y < screen.height; y++) {
      for (let x = 0; x < screen.width; x++) {
        const p = (y * screen.width + x) * 4;
        const q = (y * fy * texture.width + x * fx) * 4;
        for (let c = 0; c < 3; c++) {
          const at = (y * screen.width + x) * 3 + c;
          if (program < 0 && screen.data[p + c] !== wanted[at]) program = at;
          if (onCanvas < 0 && shown[q + c] !== wanted[at]) onCanvas = at;
        }
      }
    }
    return {size: [screen.width, screen.height], wanted: [width, height], fx, fy, program, onCanvas};
  }, {width: expected.width, height: expected.height, rgb: expected.rgb.toString('base64')});
}

// Plays the `key` and `state` lines of a walkthrough, each state as the native one in `dumps`.
async function playLines(page, lines, dumps) {
  for (const line of lines) {
    const [verb, name, count] = line.replace(/#.*/, '').trim().split(/\s+/);
    if (verb === 'key') {
      for (let n = 0; n < Number(count || 1); n++) await press(page, name);
    } else if (verb === 'state') {
      await untilWaiting(page);
      const expected = JSON.parse(readFileSync(join(dumps, name), 'utf8'));
      assert.deepEqual(timeless(await page.evaluate(() => window.vorn2.state())), timeless(expected), name);
    } else {
      assert.ok(!verb, `a walkthrough command the test does not know: ${line}`);
    }
  }
}

// The game being played, as the page's list of games names it.
const playing = (page) => page.evaluate(() => {
  const list = document.getElementById('game');
  return {value: list.value, title: list.selectedOptions[0]?.textContent};
});

// Waits for the game just opened to show its title page.
async function untilNewTitle(page) {
  await page.waitForFunction(() => document.getElementById('game').value !== 'demo' &&
                                   window.vorn2.state()?.title_phase === 1 && window.vorn2.waiting());
}

// Waits for the canvas to have drawn what the program shows now.
async function untilDrawn(page) {
  await page.waitForFunction(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(() => done(true)))));
}

function assertSamePicture(compared, what) {
  assert.deepEqual(compared.size, compared.wanted, `${what}: size`);
  assert.ok(Number.isInteger(compared.fx) && Number.isInteger(compared.fy), `${what}: texture at whole factors`);
  assert.equal(compared.program, -1, `${what}: the program's picture differs from native at this byte`);
  assert.equal(compared.onCanvas, -1, `${what}: the texture differs from native at this byte`);
}

// Each test has a page of its own, in real time: they run side by side.
// Six pages at a time: more starve each other on a shared machine.
describe('the page', {concurrency: 6}, () => {
  const MOMENTS = ['title', 'after_title', 'chapter0'];
  const KEYS = ['Enter', 'Space'];

  for (const letter of LETTERS) {
    test(`shows the title and the first chapter as the native program does (${letter})`, async () => {
      const shots = native(MOMENTS.map((m, i) => `shot ${m}.png\n${KEYS[i] ? `key ${KEYS[i]}\n` : ''}`).join(''),
                           {letter});
      const context = await browser.newContext({viewport: {width: 1000, height: 800}});
      const page = await open(context, letter);
      for (const [i, moment] of MOMENTS.entries()) {
        if (i > 0) await press(page, KEYS[i - 1]);
        await untilWaiting(page);
        await untilDrawn(page);
        assertSamePicture(await comparePictures(page, readPng(join(shots, `${moment}.png`))), `${letter} ${moment}`);
      }
      assert.deepEqual(page.errors, []);
      await context.close();
    });
  }

  test('plays the walkthrough to the end with the native state at every dump', async () => {
    const script = readFileSync(WALKTHROUGH, 'utf8');
    const dumps = native(script);
    const context = await browser.newContext();
    const page = await open(context);
    await playLines(page, script.split('\n'), dumps);
    await page.waitForFunction(() => window.vorn2.exitStatus() !== null, null, {timeout: STEP_TIMEOUT});
    assert.equal(await page.evaluate(() => window.vorn2.exitStatus()), 0);
    assert.deepEqual(page.errors, []);
    await context.close();
  });

  test('keeps a save across a reload, with the bytes of a native save', async () => {
    const keys = ['Enter', 'Space', 'PgDn', 'PgDn', 'Right', 'Right', 'Enter', 's', '3'];
    const saves = folder();
    native(keys.map((k) => `key ${k}\n`).join('') + 'state saved.json\n', {saves});
    const restored = native('key Enter\nkey Space\nkey c\nkey 3\nstate restored.json\n', {saves});

    const context = await browser.newContext();
    let page = await open(context);
    for (const key of keys) await press(page, key);
    await untilWaiting(page);
    await page.evaluate(() => window.vorn2.savesKept());
    const files = ['vorn3', 'perstmp.dat'];
    const read = (p) => p.evaluate((names) => names.map((n) => Array.from(FS.readFile(`/saves/demo/${n}`))), files);
    const expected = files.map((name) => Array.from(readFileSync(join(saves, name))));
    assert.deepEqual(await read(page), expected, 'the files as the native program writes them');

    await page.reload();
    await untilWaiting(page);
    assert.deepEqual(await read(page), expected, 'the files after the reload');
    for (const key of ['Enter', 'Space', 'c', '3']) await press(page, key);
    await untilWaiting(page);
    assert.deepEqual(timeless(await page.evaluate(() => window.vorn2.state())),
                     timeless(JSON.parse(readFileSync(join(restored, 'restored.json'), 'utf8'))), 'the restored game');
    await context.close();
  });

  test('imports a native save as a slot and exports it again', async () => {
    const saves = folder();
    native('key Enter\nkey Space\nkey PgDn\nkey PgDn\nkey Right\nkey Right\nkey Enter\nkey s\nkey 5\n', {saves});
    const restored = native('key Enter\nkey Space\nkey c\nkey 5\nstate restored.json\n', {saves});
    const file = join(saves, 'vorn5');

    const context = await browser.newContext({acceptDownloads: true});
    const page = await open(context);
    for (const key of ['Enter', 'Space']) await press(page, key);
    await page.locator('#import').setInputFiles(file);
    await page.waitForFunction(() => FS.analyzePath('/saves/demo/vorn5').exists);
    for (const key of ['c', '5']) await press(page, key);
    await untilWaiting(page);
    assert.deepEqual(timeless(await page.evaluate(() => window.vorn2.state())),
                     timeless(JSON.parse(readFileSync(join(restored, 'restored.json'), 'utf8'))), 'the imported game');

    await page.locator('#slots').selectOption('vorn5');
    const [download] = await Promise.all([page.waitForEvent('download'), page.locator('#export').click()]);
    assert.equal(download.suggestedFilename(), 'vorn5');
    assert.deepEqual(readFileSync(await download.path()), readFileSync(file), 'the exported bytes');
    await context.close();
  });

  test('lists the saved games kept in IndexedDB over the picture, until a key or a click the game does not get', async () => {
    // The same saves made natively give the list's chapters and persons met
    // (slot 5 after meeting Berthe and Jules, so its bytes are not slot 2's).
    const saves = folder();
    native('key Enter\nkey Space\nkey PgDn 11\nkey Right 2\nkey Enter\nkey s\nkey 5\n', {saves});
    native('key Enter\nkey Space\nkey s\nkey 2\n', {saves});
    const listed = execFileSync(PLAY, ['--list-saves', '--saves', saves], {encoding: 'utf8'}).trim().split('\n')
      .map((line) => /^slot (\d): chapter (\d+), (\d+) persons? met/.exec(line).slice(1).map(Number));

    const context = await browser.newContext({locale: 'en-GB'});
    const page = await open(context);
    for (const key of ['Enter', 'Space']) await press(page, key);
    await page.locator('#import').setInputFiles(join(saves, 'vorn5'));
    await page.waitForFunction(() => FS.analyzePath('/saves/demo/vorn5').exists);
    for (const key of ['s', '2']) await press(page, key);
    await untilWaiting(page);
    await page.evaluate(() => window.vorn2.savesKept());
    await page.reload();
    for (const key of ['Enter', 'Space']) await press(page, key);
    await untilWaiting(page);
    const before = timeless(await page.evaluate(() => {
      window.shownBefore = window.vorn2.screen().data;
      return window.vorn2.state();
    }));
    const panel = page.locator('#saves-panel');
    const unchanged = async (what) => {
      await untilWaiting(page);
      assert.deepEqual(timeless(await page.evaluate(() => window.vorn2.state())), before, `${what}: the game's state`);
    };

    await page.keyboard.press('Alt+KeyL');
    await panel.waitFor({state: 'visible'});
    const shown = await page.evaluate(() => {
      const inside = (inner, outer) => inner.left >= outer.left - 1 && inner.right <= outer.right + 1 &&
                                       inner.top >= outer.top - 1 && inner.bottom <= outer.bottom + 1;
      const now = window.vorn2.screen().data;
      return {
        slots: [...document.querySelectorAll('#saves-slots .slot')].map((slot) => ({
          title: slot.querySelector('strong').textContent, detail: slot.querySelector('span').textContent,
          picture: !slot.querySelector('img').hidden})),
        overPicture: inside(document.getElementById('saves-panel').getBoundingClientRect(),
                            document.getElementById('canvas').getBoundingClientRect()),
        screenUnchanged: now.length === window.shownBefore.length && now.every((v, i) => v === window.shownBefore[i]),
      };
    });
    assert.equal(shown.slots.length, 10, 'the ten slots');
    const saved = shown.slots.map((slot, digit) => [digit, slot]).filter(([, slot]) => !/empty$/.test(slot.title));
    // "2  Chapter 1: Valmaure", "1 person met · 2026-12-31 19:05": the chapter's heading as the game names it.
    assert.deepEqual(saved.map(([digit, slot]) => [Number(slot.title[0]), Number(/(\d+)/.exec(slot.title.slice(1))[1]),
                                                    Number(/^(\d+) persons? met · \d{4}-\d\d-\d\d \d\d:\d\d$/.exec(slot.detail)[1])]),
                     listed, 'the slots as vorn2-play --list-saves has them, each with its date');
    assert.deepEqual(saved.map(([digit, slot]) => [digit, slot.picture]), [[2, true], [5, false]],
                     'the scene of the save made here, none for the one imported');
    assert.ok(shown.overPicture, 'the list over the picture');
    assert.ok(shown.screenUnchanged, 'the adapter\'s picture is not drawn into');
    await unchanged('Alt+L');

    // Esc at a choice would ask whether to quit; a click would choose.
    await page.keyboard.press('Escape');
    await panel.waitFor({state: 'hidden'});
    await unchanged('the key that closed the list');
    await page.locator('#saves-list').click();
    await panel.waitFor({state: 'visible'});
    await page.locator('#saves-panel').click({position: {x: 5, y: 5}});
    await panel.waitFor({state: 'hidden'});
    await unchanged('the click that closed the list');
    await press(page, 'Esc');
    await untilWaiting(page);
    assert.notDeepEqual(timeless(await page.evaluate(() => window.vorn2.state())), before, 'with the list closed, Esc reaches the game');
    assert.deepEqual(page.errors, []);
    await context.close();
  });

  test('records the session as a headless script that plays natively to where the page stands', async () => {
    const context = await browser.newContext({acceptDownloads: true});
    const page = await open(context);
    // A saved game from before the recording, for the recorded session to restore.
    for (const key of ['Enter', 'Space', 'PgDn', 'PgDn', 'Right', 'Right', 'Enter', 's', '4']) await press(page, key);
    await untilWaiting(page);
    await page.locator('#record').click();
    await page.waitForFunction(() => document.getElementById('record').getAttribute('aria-pressed') === 'true' &&
                                     window.vorn2.waiting());
    assert.equal((await page.evaluate(() => window.vorn2.state())).title_phase, 1, 'a recording starts at the title');
    for (const key of ['Enter', 'Space', 'c', '4', 'Down', 'Down']) await press(page, key);
    await untilWaiting(page);
    const {pointer_row: row, pointer_column: column} = await page.evaluate(() => window.vorn2.state());
    const box = await page.locator('#canvas').boundingBox();
    await page.mouse.click(box.x + (((column + 5) * 8 + 4) * 2 / 640) * box.width,
                           box.y + (((row - 3) * 8 + 4) / 200) * box.height);
    await press(page, 'Left');
    await untilWaiting(page);
    await page.waitForTimeout(300);  // the music plays on

    // The state and the script, taken while the program sleeps at one poll.
    let taken = null;
    const [download] = await Promise.all([page.waitForEvent('download'), (async () => {
      while (!(taken = await page.evaluate(() => {
        if (!window.vorn2.waiting() || !window.vorn2.asleepAtPoll()) return null;
        const state = window.vorn2.state();
        document.getElementById('download-recording').click();
        return state;
      })));
    })()]);
    assert.equal(download.suggestedFilename(), 'vorn2-session.script');
    const script = readFileSync(await download.path(), 'utf8');
    assert.match(script, /^slot 4 [0-9a-f]{696}$/m, 'the saved game the session began with');
    assert.ok(taken.music_playing, 'the music plays');
    const dumps = native(`${script}state end.json\n`);
    assert.deepEqual(taken, JSON.parse(readFileSync(join(dumps, 'end.json'), 'utf8')), 'the state, music included');
    assert.deepEqual(page.errors, []);
    await context.close();
  });

  test('meets a person clicked on, as the keys to walk there and Enter would; a click on the title chooses', async () => {
    // The walkthrough meets Berthe and Jules with these keys from where the pointer starts.
    const dumps = native('key Enter\nstate after_title.json\nkey Space\nstate start.json\n' +
                         'key PgDn 11\nkey Right 2\nkey Enter\nstate met.json\n');
    const dump = (name) => JSON.parse(readFileSync(join(dumps, name), 'utf8'));
    const met = dump('met.json');
    assert.ok(met.persons.some((person) => person.met), 'the native keys meet someone');

    const context = await browser.newContext();
    const page = await open(context);
    // With the pointer hidden, as on the title page, a click only chooses.
    await page.locator('#canvas').click();
    await untilWaiting(page);
    assert.deepEqual(timeless(await page.evaluate(() => window.vorn2.state())), timeless(dump('after_title.json')));
    await press(page, 'Space');
    await untilWaiting(page);
    const start = await page.evaluate(() => window.vorn2.state());
    assert.deepEqual(timeless(start), timeless(dump('start.json')));
    // The middle of the cell 11 rows down and 13 columns right, on the canvas
    // (EGA: 640 pixels for the 320 of the logical screen).
    const row = start.pointer_row + 11;
    const column = start.pointer_column + 13;
    const box = await page.evaluate(() => {
      const {left, top, width, height} = document.getElementById('canvas').getBoundingClientRect();
      return {left, top, width, height};
    });
    await page.mouse.click(box.left + ((column * 8 + 4) * 2 / 640) * box.width,
                           box.top + ((row * 8 + 4) / 200) * box.height);
    await untilWaiting(page);
    assert.deepEqual(timeless(await page.evaluate(() => window.vorn2.state())), timeless(met));
    await context.close();
  });

  test('plays a game folder opened from disk, with saves apart from the demo', async () => {
    const game = join(folder(), 'Mon jeu');
    cpSync(DEMO_GAME, game, {recursive: true});
    const context = await browser.newContext();
    const page = await open(context);
    // Into the demo's first chapter, so that the title again is the new game's.
    for (const key of ['Enter', 'Space']) await press(page, key);
    await page.waitForFunction(() => window.vorn2.state()?.title_phase === 0 && window.vorn2.waiting());
    await page.locator('#folder').setInputFiles(game);
    await page.waitForFunction(() => window.vorn2.state()?.title_phase === 1 && window.vorn2.waiting());
    for (const key of ['Enter', 'Space', 's', '7']) await press(page, key);
    await untilWaiting(page);
    const saved = (path) => page.evaluate((p) => FS.analyzePath(p).exists, path);
    assert.ok(await saved('/saves/folder-Mon_jeu/vorn7'), 'the save in the folder\'s own saves');
    assert.ok(!(await saved('/saves/demo/vorn7')), 'not among the demo\'s');
    await context.close();
  });

  test('plays a zip archive opened from disk (upper-case names in one top folder), listed again after a reload', async () => {
    const here = folder();
    const zip = makeZip(join(here, 'Le jeu.zip'), demoFiles().map((f) => ({path: `LEJEU/${f.name.toUpperCase()}`, bytes: f.bytes})));
    const shots = native('key Enter\nkey Space\nshot chapter0.png\n');
    const context = await browser.newContext();
    const page = await open(context);
    await page.locator('#archives').setInputFiles(zip);
    await untilNewTitle(page);
    const opened = await playing(page);
    assert.match(opened.value, /^archive-[0-9a-f]{16}$/, 'named by its bytes');
    assert.equal(opened.title, readFileSync(join(DEMO_GAME, 'title.txt'), 'utf8').trim(), 'by its title');
    for (const key of ['Enter', 'Space']) await press(page, key);
    await untilWaiting(page);
    await untilDrawn(page);
    assertSamePicture(await comparePictures(page, readPng(join(shots, 'chapter0.png'))), 'the first chapter from the zip');
    for (const key of ['s', '7']) await press(page, key);
    await untilWaiting(page);
    await page.evaluate(() => window.vorn2.savesKept());
    assert.ok(await page.evaluate((p) => FS.analyzePath(p).exists, `/saves/${opened.value}/vorn7`), 'its own saves');
    assert.ok(!(await page.evaluate(() => FS.analyzePath('/saves/demo/vorn7').exists)), 'not the demo\'s');

    await page.reload();
    await untilWaiting(page);
    assert.deepEqual(await page.evaluate(() => [...document.getElementById('game').options].map((o) => o.value)),
                     ['demo', opened.value], 'listed beside the demo');
    await page.locator('#game').selectOption(opened.value);
    await untilNewTitle(page);
    assert.deepEqual(await playing(page), opened);
    assert.deepEqual(page.errors, []);
    await context.close();
  });

  test('plays two floppy images as one game, or the second dropped on the page when the game asks for it', async () => {
    const [disk1, disk2] = demoDisks();
    const script = readFileSync(WALKTHROUGH, 'utf8').split('\n');
    const cut = script.indexOf('state chapter1.json');
    const toChapter2 = script.slice(0, script.indexOf('state chapter2.json') + 1);
    const dumps = native(toChapter2.join('\n'));
    const context = await browser.newContext();
    const page = await open(context);
    await page.locator('#archives').setInputFiles([disk2, disk1]);
    await untilNewTitle(page);
    const both = await playing(page);
    await playLines(page, toChapter2, dumps);

    // The first disk alone: the game asks for the second chapter's files at its disk prompt.
    await page.locator('#archives').setInputFiles(disk1);
    await page.waitForFunction((both) => document.getElementById('game').value !== both &&
                                         window.vorn2.state()?.title_phase === 1 && window.vorn2.waiting(), both.value);
    await playLines(page, script.slice(0, cut), dumps);
    await page.locator('#add-disk').waitFor({state: 'visible'});
    assert.match(await page.locator('#status').textContent(), /cannot find \S*1\./);
    // Dropped on the page, as a player puts the disk in.
    await page.evaluate(({name, bytes}) => {
      const dropped = new DataTransfer();
      dropped.items.add(new File([Uint8Array.from(atob(bytes), (c) => c.charCodeAt(0))], name));
      document.getElementById('screen').dispatchEvent(new DragEvent('drop', {dataTransfer: dropped, bubbles: true, cancelable: true}));
    }, {name: 'disk2.img', bytes: readFileSync(disk2).toString('base64')});
    for (const key of ['Space', 'Space']) await press(page, key);
    await playLines(page, toChapter2.slice(cut + 1), dumps);
    assert.deepEqual(page.errors, []);
    await context.close();
  });

  test('refuses what cannot be a game with one line naming the file and what is wrong', async () => {
    const here = folder();
    const [disk1] = demoDisks();
    const looping = join(here, 'loop.img');
    makeFloppy(looping, [{name: 'str0.dat', bytes: Buffer.from([1, 2, 3])}, {name: 'texte0.bin', bytes: Buffer.alloc(2000, 7)}], 1440);
    const image = readFileSync(looping);
    // The second file's chain, clusters 3 to 6, turns back from 4 to 3.
    assert.equal(image[512 + 6] | (image[512 + 7] & 0x0F) << 8, 5, 'cluster 4 leads to 5');
    image[512 + 6] = 0x03;
    image[512 + 7] &= 0xF0;
    writeFileSync(looping, image);
    writeFileSync(join(here, 'short.img'), readFileSync(disk1).subarray(0, 200 * 1024));
    writeFileSync(join(here, 'noise.img'), Buffer.alloc(200 * 1024, 0x5A));
    writeFileSync(join(here, 'cut.zip'), readFileSync(makeZip(join(here, 'whole.zip'), demoFiles().map((f) => ({path: f.name, bytes: f.bytes})))).subarray(0, 3000));
    const cases = [
      [makeZip(join(here, 'up.zip'), [{path: 'jeu/../../evil.bin', bytes: [1]}]), /up\.zip: holds a path outside the archive/],
      [makeZip(join(here, 'root.zip'), [{path: '/etc/evil.bin', bytes: [1]}]), /root\.zip: holds a path outside the archive/],
      [makeZip(join(here, 'bomb.zip'), [{path: 'a.bin', bytes: Buffer.alloc(17 << 20)}]), /bomb\.zip: inflates to more than a game's 16 MB/],
      [join(here, 'cut.zip'), /cut\.zip: not a zip archive/],
      [join(here, 'noise.img'), /noise\.img: not a FAT12 floppy image/],
      [join(here, 'short.img'), /short\.img: a truncated floppy image/],
      [looping, /loop\.img: the allocation table of TEXTE0\.BIN loops/],
    ];
    const context = await browser.newContext();
    const page = await open(context);
    for (const [file, says] of cases) {
      await page.evaluate(() => { document.querySelector('[role="alert"]').textContent = ''; });
      await page.locator('#archives').setInputFiles(file);
      await page.waitForFunction(() => document.querySelector('[role="alert"]').textContent !== '');
      const alert = await page.locator('[role="alert"]').textContent();
      assert.match(alert, says);
      assert.ok(!alert.includes('\n'), `${alert}: one line`);
      assert.equal((await playing(page)).value, 'demo', `${file}: the demo plays on`);
    }
    assert.deepEqual(await page.evaluate(() => FS.readdir('/library').filter((n) => !n.startsWith('.'))), [], 'nothing kept');
    for (const key of ['Enter', 'Space']) await press(page, key);
    await untilWaiting(page);
    assert.equal((await page.evaluate(() => window.vorn2.state())).title_phase, 0, 'the page still plays');
    assert.deepEqual(page.errors, []);
    await context.close();
  });

  test('offers a gamepad that comes while the game runs, then plays it as joystick B: the stick moves the pointer', async () => {
    const context = await browser.newContext();
    const page = await context.newPage();
    // A pad of the Gamepad API, held by the test.
    await page.addInitScript(() => {
      window.testPad = {connected: false, axes: [0, 0], buttons: Array.from({length: 16}, () => ({pressed: false}))};
      navigator.getGamepads = () => [window.testPad.connected ? window.testPad : null];
    });
    await page.goto(address);
    await untilWaiting(page);
    // The browser shows a pad once one of its buttons was pressed; the game had no game port.
    await page.evaluate(() => {
      window.testPad.connected = true;
      window.dispatchEvent(new Event('gamepadconnected'));
    });
    await page.locator('#confirm-dialog button[value="yes"]').click();
    for (const key of ['Enter', 'Space']) await press(page, key);
    await untilWaiting(page);
    const start = await page.evaluate(() => window.vorn2.state());
    await page.evaluate(() => Object.assign(window.testPad, {axes: [1, 0]}));
    await page.waitForFunction((column) => window.vorn2.state().pointer_column > column + 4, start.pointer_column);
    await page.evaluate(() => Object.assign(window.testPad, {axes: [0, 0]}));
    const moved = await page.evaluate(() => window.vorn2.state());
    assert.equal(moved.pointer_row, start.pointer_row, 'a stick held right moves along the row');
    await context.close();
  });

  test('synthesizes the music of the first chapter in the audio worklet at the level of the native synthesis', async () => {
    const wav = readFileSync(join(native('key Enter\nkey Space\naudio music.wav\nwait 3\n'), 'music.wav'));
    const data = wav.indexOf('data', 12, 'latin1') + 8;
    let nativePeak = 0;
    for (let at = data; at + 1 < wav.length; at += 2) nativePeak = Math.max(nativePeak, Math.abs(wav.readInt16LE(at)));

    const context = await browser.newContext();
    const page = await open(context);
    for (const key of ['Enter', 'Space']) await press(page, key);
    await page.waitForTimeout(3000);
    // What the worklet synthesized, 48 kHz samples in -1..1.
    const heard = await page.evaluate(() => window.vorn2.heard());
    assert.ok(heard.samples > 2 * 48000, `${heard.samples} samples in 3 s`);
    const decibels = (level) => 20 * Math.log10(level);
    assert.ok(Math.abs(decibels(heard.peak) - decibels(nativePeak / 32768)) < 0.5,
              `peak ${decibels(heard.peak).toFixed(1)} dBFS, native ${decibels(nativePeak / 32768).toFixed(1)} dBFS`);
    // The music off, the program asleep at the choice for 4 s, the music on
    // again for 1 s: the silence is not synthesized sample by sample.
    await press(page, 'F1');
    await page.waitForTimeout(4000);
    const before = await page.evaluate(() => window.vorn2.heard());
    await press(page, 'F1');
    await page.waitForTimeout(1000);
    const after = await page.evaluate(() => window.vorn2.heard());
    assert.ok(after.samples - before.samples < 2.5 * 48000, `${after.samples - before.samples} samples after the silence`);
    assert.ok(after.samples - before.samples > 0.5 * 48000, `${after.samples - before.samples} samples of music again`);
    await context.close();
  });

  test('names the file a game folder lacks', async () => {
    const game = join(folder(), 'Incomplet');
    cpSync(DEMO_GAME, game, {recursive: true});
    rmSync(join(game, 'str0.dat'));  // the first chapter's story
    const context = await browser.newContext();
    const page = await open(context);
    for (const key of ['Enter', 'Space']) await press(page, key);
    await page.waitForFunction(() => window.vorn2.state()?.title_phase === 0 && window.vorn2.waiting());
    await page.locator('#folder').setInputFiles(game);
    await page.waitForFunction(() => window.vorn2.state()?.title_phase === 1 && window.vorn2.waiting());
    assert.equal(await page.locator('#status').textContent(), '');
    for (const key of ['Enter', 'Space']) await press(page, key);
    await page.waitForFunction(() => document.getElementById('status').textContent.includes('str0.dat'));
    assert.match(await page.locator('#status').textContent(), /cannot find str0\.dat in \/saves\/folder-Incomplet or \/library\/Incomplet/);
    await context.close();
  });

  test('a command button opens the game\'s save prompt, and the slot picker saves into the slot tapped', async () => {
    const saves = folder();
    native('key Enter\nkey Space\nkey s\nkey 6\n', {saves});
    const context = await browser.newContext({hasTouch: true});
    const page = await open(context);
    for (const key of ['Enter', 'Space']) await press(page, key);
    await untilWaiting(page);
    await page.locator('#command-s').tap();
    await page.locator('#saves-panel').waitFor({state: 'visible'});
    assert.equal((await page.evaluate(() => window.vorn2.state())).prompt_active, 1, 'the save prompt');
    await page.locator('.slot[data-digit="6"]').tap();
    await page.locator('#saves-panel').waitFor({state: 'hidden'});
    await untilWaiting(page);
    await page.evaluate(() => window.vorn2.savesKept());
    assert.deepEqual(await page.evaluate(() => Array.from(FS.readFile('/saves/demo/vorn6'))),
                     Array.from(readFileSync(join(saves, 'vorn6'))), 'slot 6 with the native bytes');
    // Closed without a slot, the picker cancels the restore as Esc does.
    await press(page, 'Enter');
    await untilWaiting(page);
    const before = timeless(await page.evaluate(() => window.vorn2.state()));
    await page.locator('#command-c').click();
    await page.locator('#saves-panel').waitFor({state: 'visible'});
    await page.keyboard.press('Escape');
    await page.locator('#saves-panel').waitFor({state: 'hidden'});
    await press(page, 'Enter');
    await page.waitForFunction(() => window.vorn2.waiting() && window.vorn2.state().prompt_active === 0);
    // The last command key is the restore's now; nothing else changed.
    assert.deepEqual({...timeless(await page.evaluate(() => window.vorn2.state())), last_key: 0}, {...before, last_key: 0},
                     'nothing restored');
    assert.deepEqual(page.errors, []);
    await context.close();
  });

  test('puts the game\'s texts in a live region; Tab leaves the picture for the controls, whose keys stay theirs', async () => {
    const context = await browser.newContext();
    const page = await open(context);
    const live = page.locator('[aria-live]');
    await press(page, 'Enter');
    await untilWaiting(page);
    assert.match(await live.textContent(), /Valmaure/, 'what the page after the title says, as text');
    await press(page, 'Space');
    await untilWaiting(page);
    assert.match(await live.textContent(), /Chapitre 1 : Valmaure/, 'the chapter heading');
    const start = await page.evaluate(() => window.vorn2.state());
    await page.keyboard.press('Tab');
    const focused = await page.evaluate(() => ({tag: document.activeElement.tagName,
                                                name: document.activeElement.textContent}));
    assert.ok(['BUTTON', 'SELECT'].includes(focused.tag), `Tab lands on a control (${focused.tag})`);
    await page.keyboard.press('ArrowDown');
    await page.waitForTimeout(200);
    await untilWaiting(page);
    const after = await page.evaluate(() => window.vorn2.state());
    assert.deepEqual([after.pointer_row, after.pointer_column], [start.pointer_row, start.pointer_column],
                     'the pointer stays');
    // Back to the picture, the game has its keys again.
    await page.keyboard.press('Shift+Tab');
    await page.keyboard.press('ArrowDown');
    await page.waitForFunction((row) => window.vorn2.waiting() && window.vorn2.state().pointer_row !== row,
                               start.pointer_row);
    assert.ok(await page.locator('#canvas').getAttribute('aria-label'), 'the picture is labelled');
    await context.close();
  });

  test('imports a saved game by its slot\'s name as a browser renames it, asking before it replaces one', async () => {
    const saves = folder();
    native('key Enter\nkey Space\nkey PgDn\nkey PgDn\nkey Right\nkey Right\nkey Enter\nkey s\nkey 3\n', {saves});
    const here = folder();
    cpSync(join(saves, 'vorn3'), join(here, 'vorn3 (1)'));
    writeFileSync(join(here, 'notes.txt'), 'not a slot');
    const context = await browser.newContext();
    const page = await open(context);
    for (const key of ['Enter', 'Space']) await press(page, key);
    await untilWaiting(page);
    await page.locator('#import').setInputFiles(join(here, 'vorn3 (1)'));
    await page.waitForFunction(() => FS.analyzePath('/saves/demo/vorn3').exists);
    // A second import into the same slot asks first; No keeps the slot.
    await page.evaluate(() => FS.writeFile('/saves/demo/vorn3', new Uint8Array(348)));
    await page.locator('#import').setInputFiles(join(saves, 'vorn3'));
    await page.locator('#confirm-dialog').waitFor({state: 'visible'});
    await page.locator('#confirm-dialog button[value="no"]').click();
    assert.deepEqual(await page.evaluate(() => Array.from(FS.readFile('/saves/demo/vorn3'))), Array(348).fill(0));
    await page.locator('#import').setInputFiles(join(here, 'notes.txt'));
    await page.waitForFunction(() => document.querySelector('[role="alert"]').textContent.includes('notes.txt'));
    await context.close();
  });

  // The engine's rule of what a saved game holds refuses an import, naming
  // what is wrong, and a slot planted in the saves is one the game cannot
  // open: the game goes on as the native program's does, no file asked for.
  test('refuses an import that is not a saved game, and restoring that slot changes nothing', async () => {
    const impossible = Buffer.alloc(348);
    impossible[265] = 9;  // chapter 9
    const here = folder();
    writeFileSync(join(here, 'vorn4'), randomBytes(348));
    writeFileSync(join(here, 'VORN5'), impossible);
    const nativeRun = native(`slot 5 ${impossible.toString('hex')}\nkey Enter\nkey Space\nkey c\nkey 5\nkey Space\n` +
                             'state planted.json\n');
    const expected = JSON.parse(readFileSync(join(nativeRun, 'planted.json'), 'utf8'));
    assert.equal(expected.chapter, 0);
    assert.equal(expected.prompt_active, 0);

    const context = await browser.newContext();
    const page = await open(context);
    for (const key of ['Enter', 'Space']) await press(page, key);
    await untilWaiting(page);
    await page.locator('#import').setInputFiles(join(here, 'vorn4'));
    await page.waitForFunction(() => document.querySelector('[role="alert"]').textContent.includes('vorn4'));
    assert.match(await page.locator('[role="alert"]').textContent(), /outside/, 'what is wrong is named');
    assert.ok(!(await page.evaluate(() => FS.analyzePath('/saves/demo/vorn4').exists)), 'not imported');
    await page.locator('#import').setInputFiles(join(here, 'VORN5'));
    await page.waitForFunction(() => document.querySelector('[role="alert"]').textContent.includes('the chapter is 9'));

    await page.evaluate((bytes) => FS.writeFile('/saves/demo/vorn5', new Uint8Array(bytes)), [...impossible]);
    await page.locator('#screen').focus();
    for (const key of ['c', '5', 'Space']) await press(page, key);
    await untilWaiting(page);
    assert.deepEqual(timeless(await page.evaluate(() => window.vorn2.state())), timeless(expected),
                     'the game as the native one goes on');
    assert.equal(await page.locator('#status').textContent(), '', 'no file asked for');
    await context.close();
  });

  test('says in an alert that the engine could not be downloaded', async () => {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.route(/vorn2\.wasm/, (route) => route.fulfill({status: 404, body: ''}));
    await page.goto(address);
    await page.waitForFunction(() => document.querySelector('[role="alert"]').textContent !== '');
    assert.match(await page.locator('[role="alert"]').textContent(), /downloaded|téléchargé/);
    await context.close();
  });

  test('says in an alert that the sound could not be downloaded, and plays on', async () => {
    // No service worker: it would answer from what it keeps.
    const context = await browser.newContext({serviceWorkers: 'block'});
    await context.route(/speaker\.wasm/, (route) => route.fulfill({status: 404, body: ''}));
    const page = await open(context);
    const title = await page.evaluate(() => window.vorn2.state());
    await press(page, 'Enter');
    await page.waitForFunction(() => document.querySelector('[role="alert"]').textContent !== '');
    assert.match(await page.locator('[role="alert"]').textContent(), /son|sound/i);
    await press(page, 'Space');
    await untilWaiting(page);
    assert.notDeepEqual(await page.evaluate(() => window.vorn2.state()), title, 'the game goes on');
    assert.equal(await page.evaluate(() => window.vorn2.exitStatus()), null);
    await context.close();
  });

  test('is light on the wire, asleep while it waits, installable, and plays offline after one visit', async () => {
    const context = await browser.newContext();
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    let wire = 0;
    cdp.on('Network.loadingFinished', (event) => { wire += event.encodedDataLength; });
    await page.goto(address);
    await untilWaiting(page);
    console.log(`on the wire to the title: ${wire} bytes`);
    assert.ok(wire <= 150 * 1000, `${wire} bytes to the title`);

    // At the title and at a choice, nothing runs: no wake of the program and no frame drawn.
    const still = async (what) => {
      await untilWaiting(page);
      await page.waitForTimeout(300);
      const [wakes, frames] = await page.evaluate(() => [window.vorn2.wakes(), window.vorn2.frames()]);
      await page.waitForTimeout(2000);
      const [wakesAfter, framesAfter] = await page.evaluate(() => [window.vorn2.wakes(), window.vorn2.frames()]);
      assert.ok(wakesAfter - wakes <= 1 && framesAfter === frames,
                `${what}: ${wakesAfter - wakes} wakes, ${framesAfter - frames} frames in 2 s`);
    };
    await still('the title');
    for (const key of ['Enter', 'Space']) await press(page, key);
    // The music of the first chapter plays; it is switched off, as a player might.
    await press(page, 'F1');
    await still('a choice');

    // The test's browser contexts are incognito, where nothing is installed: that one error is the context's.
    const {installabilityErrors} = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors.filter((error) => error.errorId !== 'in-incognito'), [], 'installable');
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    await context.setOffline(true);
    await page.reload();
    await untilWaiting(page);
    assert.equal((await page.evaluate(() => window.vorn2.state())).title_phase, 1, 'the title, offline');
    await context.close();
  });

  test('shows the title page sharp: a blend only in the one column or row at a boundary of two colours', async () => {
    const SIZES = [[800, 600, 1], [1280, 900, 1], [1920, 1080, 1], [800, 600, 2]];
    const figures = [];
    for (const letter of ['E', 'C', 'H']) {
      for (const ratio of [1, 2]) {
        const context = await browser.newContext({deviceScaleFactor: ratio, viewport: {width: 800, height: 600}});
        const page = await open(context, letter);
        for (const [width, height] of SIZES.filter((size) => size[2] === ratio)) {
          await page.setViewportSize({width, height});
          // The resize is seen at the next frame, and drawn at the one after.
          await untilDrawn(page);
          await untilDrawn(page);
          const counted = await page.evaluate(() => {
            const screen = window.vorn2.screen();
            const colour = (data, p) => (data[p] << 16) | (data[p + 1] << 8) | data[p + 2];
            const palette = new Set();
            for (let p = 0; p < screen.data.length; p += 4) palette.add(colour(screen.data, p));
            const canvas = document.getElementById('canvas');
            const shown = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
            // Per row of the page within one source row, the blends may not
            // outnumber the colour changes of that row: each blends at most one column.
            let blended = 0;
            let worstRow = 0;
            for (let y = 0; y < canvas.height; y++) {
              const sy = Math.floor(y * screen.height / canvas.height);
              const across = Math.floor((y + 1) * screen.height / canvas.height - 1e-9) !== sy;
              let changes = 0;
              for (let x = 1; x < screen.width; x++) {
                if (colour(screen.data, (sy * screen.width + x) * 4) !== colour(screen.data, (sy * screen.width + x - 1) * 4)) changes++;
              }
              let row = 0;
              for (let x = 0; x < canvas.width; x++) if (!palette.has(colour(shown, (y * canvas.width + x) * 4))) row++;
              blended += row;
              if (!across) worstRow = Math.max(worstRow, row - changes);
            }
            return {share: blended / (canvas.width * canvas.height), worstRow, size: [canvas.width, canvas.height]};
          });
          figures.push(`${letter} ${width}x${height}@${ratio} (${counted.size.join('x')}): ${(counted.share * 100).toFixed(1)} %`);
          assert.ok(counted.worstRow <= 2, `${figures.at(-1)}: ${counted.worstRow} blends more than the row's changes`);
          // As in the window: the CGA's pictures are dithered a pixel at a
          // time, so more of their boundaries fall inside a shown pixel.
          assert.ok(counted.share <= (letter === 'C' ? 0.08 : 0.05), `${figures.at(-1)}: too many blends`);
        }
        await context.close();
      }
    }
    console.log(`blended pixels of the title page: ${figures.join(', ')}`);
  });
});
