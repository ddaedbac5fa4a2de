// The page around the engine (vorn2.js, vorn2.wasm): the picture, the keys,
// the command buttons and their slot picker, help, options, the gamepad, the
// sound, the saves and the games opened before in the browser's storage, the
// session's recording, what the page says, and the questions tests ask
// (window.vorn2). The wasm host calls Module.page. A module script, so that
// nothing of it clashes with the engine's globals.
import {makePicture} from './picture.js';
import {browserLanguage, WORDS} from './words.js';

const VERSION = document.body.dataset.version;
const LETTERS = 'ECATH';
const PHOSPHORS = ['amber', 'green', 'white'];
const DEMO = {game: '/games/demo', saves: '/saves/demo', name: 'demo'};
const SAVES_ROOT = '/saves';
// The games opened from disk, kept in the browser's storage as the saves are,
// with the names they were opened under.
const LIBRARY = '/library';
const LIBRARY_NAMES = `${LIBRARY}/.names.json`;
// A game opened from archives or disk images is named by a hash of their bytes.
const ARCHIVE_GAME = 'archive-';
// The pictures of the saved games' scenes, keyed by the save's bytes: outside any save folder.
const SAVE_PICTURES = `${SAVES_ROOT}/.pictures`;
// Where a recorded session's script is written, outside the saves.
const RECORDING = '/recording.script';
// Room for texts handed to the wasm host (folder names are cut to 64).
const TEXT_BYTES = 256;
// How long the words over the picture stay, and how long silence lasts before the sound sleeps.
const NOTE_MS = 3000;
const QUIET_MS = 1000;
const KEPT_TEXTS = 6;

const $ = (id) => document.getElementById(id);
const screen = $('screen');
const canvas = $('canvas');

// ---- Remembered options: mute, display letter, phosphor, language.
const OPTIONS_KEY = 'vorn2.options';
function readOptions() {
  try {
    return JSON.parse(localStorage.getItem(OPTIONS_KEY)) || {};
  } catch {
    return {};
  }
}
const remembered = readOptions();
function remember() {
  try {
    localStorage.setItem(OPTIONS_KEY, JSON.stringify({letter: run.letter, phosphor: run.phosphor,
                                                      language: words.code, muted: sound.muted}));
  } catch {
    // a browser that keeps nothing: the options last as long as the page
  }
}

const params = new URLSearchParams(location.search);
const wanted = (params.get('display') || remembered.letter || 'E').toUpperCase();
const run = {
  letter: LETTERS.includes(wanted) && wanted.length === 1 ? wanted : 'E',
  phosphor: PHOSPHORS.includes(remembered.phosphor) ? remembered.phosphor : 'amber',
  gamePort: params.get('gameport') === '1',  // a game port for every run
  padFitted: false,    // the run has a game port
  current: DEMO,       // the game folder and save folder being played
  request: null,       // the run to start next, for the wasm host
  exitStatus: null,
  ready: false,        // the wasm is running and may be asked
};

// ---- Words in the player's language.
const words = {code: ['fr', 'en'].includes(remembered.language) ? remembered.language : browserLanguage()};
const say = (key, ...args) => {
  const word = WORDS[words.code][key];
  return typeof word === 'function' ? word(...args) : word;
};
const english = () => (words.code === 'en' ? 1 : 0);

function translate() {
  document.documentElement.lang = words.code;
  for (const element of document.querySelectorAll('[data-word]')) element.textContent = say(element.dataset.word);
  for (const element of document.querySelectorAll('[data-label]')) {
    element.setAttribute('aria-label', say(element.dataset.label));
  }
  for (const element of document.querySelectorAll('[data-title]')) element.title = say(element.dataset.title);
  $('mute').setAttribute('aria-pressed', String(sound.muted));
  $('mute').textContent = `${say('sound')} : ${sound.muted ? say('no').toLowerCase() : say('yes').toLowerCase()}`;
  if (run.ready) makeCommandButtons();
}

// ---- What the page says: an alert for what went wrong, a line over the
// picture for a few seconds, and the game's texts for screen readers.
function alertPlayer(text) {
  $('alert').textContent = text;
}

let noteTimer = 0;
function note(text) {
  const line = $('note');
  line.textContent = text;
  line.hidden = false;
  clearTimeout(noteTimer);
  noteTimer = setTimeout(() => { line.hidden = true; }, NOTE_MS);
}

function speak(text) {
  const said = document.createElement('p');
  said.textContent = text;
  $('texts').append(said);
  while ($('texts').childElementCount > KEPT_TEXTS) $('texts').firstElementChild.remove();
}

// ---- The program's sleep: it wakes at the page's next event, or after the
// time it asked for when something needs time to pass.
const sleeper = {wakeUp: null, timer: 0, sleeps: 0};
function wake() {
  const wakeUp = sleeper.wakeUp;
  if (!wakeUp) return;
  sleeper.wakeUp = null;
  clearTimeout(sleeper.timer);
  wakeUp();
}
document.addEventListener('visibilitychange', wake);

// ---- The picture.
const picture = makePicture(screen, canvas, new Proxy({}, {get: (_, name) => Module[name]}), () => {
  for (const panel of [$('saves-panel'), $('help-panel')]) {
    if (!panel.hidden) placePanel(panel);
  }
});

// Panels lie over the picture's area, or over the whole of the screen's
// when the picture is too small for them (a phone held upright).
const PANEL_LEAST = {w: 480, h: 320};
function placePanel(panel) {
  const area = picture.area;
  const big = area && area.w / area.ratio >= PANEL_LEAST.w && area.h / area.ratio >= PANEL_LEAST.h;
  Object.assign(panel.style, big ? {left: `${area.x / area.ratio}px`, top: `${area.y / area.ratio}px`,
                                    width: `${area.w / area.ratio}px`, height: `${area.h / area.ratio}px`}
                                 : {left: '0', top: '0', width: '100%', height: '100%'});
}

// ---- Keys for the game, by name (the command buttons) or as the keyboard typed them.
const keys = [];
function typeKey(name) {
  keys.push({named: true, key: name});
  wake();
}

// ---- Panels over the picture: help, the saved games, the slot picker.
// Any key, click or tap closes help and the list, and the game does not get
// it; the picker types the digit of the slot chosen, or Esc when closed.
const panels = {open: null, picking: false, pickAfter: null};

function showPanel(panel) {
  hidePanel();
  panels.open = panel;
  panel.hidden = false;
  placePanel(panel);
  (panel.querySelector('.slot:not([disabled])') || panel.querySelector('button')).focus();
}

// Whether a panel was showing.
function hidePanel(typed = null) {
  const panel = panels.open;
  if (!panel) return false;
  panel.hidden = true;
  panels.open = null;
  if (panels.picking) {
    panels.picking = false;
    typeKey(typed ?? 'Esc');
  }
  screen.focus();
  return true;
}

// The help panel's lines as the window has them, the first its heading.
function showHelp() {
  const [title, ...lines] = ask('vorn2_help_lines', english());
  $('help-title').textContent = title;
  $('help-keys').replaceChildren(...lines.filter((line) => line.trim()).map((line) => {
    const said = document.createElement('p');
    said.textContent = line.trim();
    if (!line.startsWith(' ')) said.className = 'heading';
    return said;
  }));
  showPanel($('help-panel'));
}

// A JSON answer of the wasm host.
function ask(name, ...args) {
  return JSON.parse(Module.UTF8ToString(Module[`_${name}`](...args)));
}

// Texts handed to the wasm host, each call's first, second, ... text in a buffer of its own.
const texts = [];
function textArgument(text, which = 0) {
  if (!texts[which]) texts[which] = Module._malloc(TEXT_BYTES);
  Module.stringToUTF8(text, texts[which], TEXT_BYTES);
  return texts[which];
}

// Calls `use` with a copy of `bytes` in the wasm's memory, and returns what it returns.
function withBytes(bytes, use) {
  const pointer = Module._malloc(Math.max(1, bytes.length));
  try {
    Module.HEAPU8.set(bytes, pointer);
    return use(pointer, bytes.length);
  } finally {
    Module._free(pointer);
  }
}
const withText = (text, use) => withBytes(new TextEncoder().encode(`${text}\0`), use);

// A failure the wasm host said of a game's files, one line naming the file.
class SourceFailure extends Error {}
function check(said) {
  const text = Module.UTF8ToString(said);
  if (text) throw new SourceFailure(text);
}

// The ten slots, each with its chapter, persons met, date and the picture of
// its scene; when `picking`, each slot is a button that types its digit.
function showSaves(picking) {
  if (!run.ready) return;
  const slots = ask('vorn2_saves_panel', textArgument(run.current.game), textArgument(run.current.saves, 1), english());
  const items = slots.map((slot) => {
    const item = document.createElement('li');
    const button = document.createElement('button');
    button.type = 'button';
    button.className = 'slot';
    button.dataset.digit = slot.digit;
    button.disabled = !picking;
    const image = document.createElement('img');
    image.alt = '';
    const shot = slot.saved && scenePicture(slot.digit);
    if (shot) image.src = shot;
    else image.hidden = true;
    const [heading, ...details] = slot.lines;
    const title = document.createElement('strong');
    title.textContent = heading;
    const detail = document.createElement('span');
    detail.textContent = details.join(' · ');
    button.append(image, title, detail);
    button.addEventListener('click', () => hidePanel(String(slot.digit)));
    item.append(button);
    return item;
  });
  $('saves-slots').replaceChildren(...items);
  $('saves-title').textContent = say(picking ? 'pickTitle' : 'savesTitle');
  $('saves-close').textContent = say(picking ? 'pickClose' : 'savesClose');
  showPanel($('saves-panel'));
  panels.picking = picking;
}

$('saves-list').addEventListener('click', () => {
  if (!hidePanel()) showSaves(false);
});
$('saves-done').addEventListener('click', () => hidePanel());
$('help-done').addEventListener('click', () => hidePanel());

// A click or tap outside the picker closes what shows; one on the picture goes no further.
window.addEventListener('pointerdown', (event) => {
  const panel = panels.open;
  if (!panel || panel.contains(event.target) || event.target === $('saves-list')) return;
  if (panels.picking && !screen.contains(event.target)) return;
  hidePanel();
  if (screen.contains(event.target)) {
    event.preventDefault();
    event.stopPropagation();
  }
}, {capture: true});

// Non-picking panels close at a click or tap on themselves too.
for (const panel of [$('saves-panel'), $('help-panel')]) {
  panel.addEventListener('pointerdown', (event) => {
    if (panels.picking) return;
    event.preventDefault();
    event.stopPropagation();
    hidePanel();
  });
}

// ---- The command buttons, as the host's common layer defines them: each
// types its key; those that ask for a slot open the picker once the game asks.
function makeCommandButtons() {
  const buttons = ask('vorn2_command_buttons', english()).map((command) => {
    const button = document.createElement('button');
    button.type = 'button';
    button.id = `command-${command.key || 'help'}`;
    button.textContent = command.label;
    button.addEventListener('click', () => {
      if (!command.key) {
        showHelp();
        return;
      }
      hidePanel();
      startSound();
      typeKey(command.key);
      if (command.asksSlot) panels.pickAfter = command.key;
      screen.focus();
    });
    return button;
  });
  $('commands').replaceChildren(...buttons);
}

// The picker opens when the game shows its slot prompt after the button.
function pickWhenAsked() {
  if (!panels.pickAfter || !run.ready || !Module._vorn2_waiting() || keys.length) return;
  panels.pickAfter = null;
  if (Module._vorn2_prompt_showing()) showSaves(true);
}

// ---- Keys: the game has them while the picture has focus; what the layout
// types for characters, the physical key for the rest. Left Alt with H or L
// (which type nothing on the PC) opens help or the saved games anywhere.
window.addEventListener('keydown', (event) => {
  const altGraph = event.getModifierState('AltGraph');
  const leftAlt = event.altKey && !altGraph;
  // Browser shortcuts stay the browser's.
  const shortcut = (event.ctrlKey && !altGraph) || event.metaKey || event.code === 'F11';
  if (panels.open) {
    if (panels.picking) {
      if (/^Digit[0-9]$|^Numpad[0-9]$/.test(event.code)) {
        event.preventDefault();
        hidePanel(event.code.slice(-1));
      } else if (event.key === 'Escape') {
        event.preventDefault();
        hidePanel();
      }
      return;
    }
    if (!event.repeat) hidePanel();
    if (!shortcut) event.preventDefault();
    return;
  }
  if (shortcut || document.querySelector('dialog[open]')) return;
  if (leftAlt && (event.code === 'KeyH' || event.code === 'KeyL')) {
    event.preventDefault();
    if (!event.repeat) {
      if (event.code === 'KeyH') showHelp();
      else showSaves(false);
    }
    return;
  }
  // Tab leaves the picture for the page's controls, which keep their keys.
  if (event.target !== screen || event.key === 'Tab') return;
  event.preventDefault();
  keys.push({code: event.code, key: event.key, numLock: event.getModifierState('NumLock'), leftAlt});
  startSound();
  wake();
});

// ---- Clicks and taps: the host walks the pointer there and chooses.
const taps = [];
canvas.addEventListener('pointerdown', (event) => {
  if (event.button !== 0) return;
  event.preventDefault();
  screen.focus();
  const ratio = window.devicePixelRatio || 1;
  const box = canvas.getBoundingClientRect();
  taps.push([event.clientX - box.left, event.clientY - box.top, box.width, box.height].map((v) => Math.round(v * ratio)));
  wake();
});

// ---- The gamepad as joystick B: the left stick, the d-pad at full deflection, two buttons.
function firstPad() {
  for (const pad of navigator.getGamepads ? navigator.getGamepads() : []) {
    if (pad && pad.connected) return pad;
  }
  return null;
}

// A browser shows a pad to a page only once one of its buttons is pressed
// while the page listens, and listening keeps the browser polling its pads
// (every few milliseconds), so the page listens only while the player is
// about: PAD_LISTEN_MS after a run starts, a key, a click or tap, or the
// page shown. A pad that comes while the game runs without a game port is
// offered: the game starts again with one. A run with a game port reads the
// pad at each poll, which keeps the browser polling anyway.
const PAD_LISTEN_MS = 30000;
const pads = {listening: false, quiet: 0, offered: false};
function listenForPads() {
  clearTimeout(pads.quiet);
  if (!pads.listening) window.addEventListener('gamepadconnected', padConnected);
  pads.listening = true;
  pads.quiet = setTimeout(() => {
    // Without a listener the browser stops polling, also the polling that reading the pads began.
    window.removeEventListener('gamepadconnected', padConnected);
    pads.listening = false;
  }, PAD_LISTEN_MS);
}
for (const type of ['keydown', 'pointerdown']) window.addEventListener(type, listenForPads, {passive: true});
document.addEventListener('visibilitychange', () => {
  if (!document.hidden) listenForPads();
});

async function padConnected() {
  if (run.padFitted || pads.offered) return;
  pads.offered = true;
  if (await confirmPlayer(say('padAsk'))) startRun(run.current);
}

function padAxis(pad, axis, low, high) {
  const pressed = (b) => pad.buttons[b] && pad.buttons[b].pressed;
  if (pressed(low)) return -1;
  if (pressed(high)) return 1;
  return Math.max(-1, Math.min(1, pad.axes[axis] || 0));
}

// ---- Sound: an AudioContext may start only after the player did something;
// it sleeps while nothing sounds or the sound is off, and wakes at the next
// tone. The speaker is synthesized in the audio worklet (speaker_worklet.js,
// with the window's synthesis in speaker.wasm), from the speaker's tone
// events (time, on, divisor each) the wasm host gives here.
const sound = {context: null, node: null, muted: Boolean(remembered.muted), quiet: 0, tones: [], on: false};

function startSound() {
  if (sound.context) return;
  // Worklets need a secure context (https, or a server on this machine).
  if (!window.AudioContext || !window.AudioWorkletNode) return;
  sound.context = new AudioContext({sampleRate: 48000});
  const synthesis = fetch(`speaker.wasm?v=${VERSION}`).then((answer) => {
    if (!answer.ok) throw new Error(`speaker.wasm: ${answer.status}`);
    return answer.arrayBuffer();
  });
  Promise.all([synthesis, sound.context.audioWorklet.addModule(`speaker_worklet.js?v=${VERSION}`)]).then(([bytes]) => {
    sound.node = new AudioWorkletNode(sound.context, 'speaker', {
      numberOfInputs: 0, outputChannelCount: [1], processorOptions: {synthesis: bytes}});
    sound.node.connect(sound.context.destination);
    if (sound.muted) return sound.context.suspend();
    // Asleep again a while after the start when no tone comes.
    suspendWhenQuiet();
    return sound.context.resume();
  }).catch((error) => {
    console.warn('vorn2: no sound:', error);
    alertPlayer(say('soundFailed'));
  });
}
for (const type of ['pointerdown', 'touchstart']) window.addEventListener(type, startSound, {passive: true});

function setMuted(muted) {
  sound.muted = muted;
  if (sound.node) {
    if (muted) {
      sound.node.port.postMessage('flush');
      sound.context.suspend();
    }
  }
  $('mute-option').checked = muted;
  translate();
  remember();
}
$('mute').addEventListener('click', () => {
  setMuted(!sound.muted);
  note(say(sound.muted ? 'muted' : 'unmuted'));
});

// The tone events so far to the worklet, with the sound known up to `until`.
function playTones(until) {
  const tones = new Float64Array(sound.tones);
  sound.tones = [];
  for (let on = 1; on < tones.length; on += 3) sound.on = tones[on] !== 0;
  const sounding = tones.length > 0 || sound.on;
  if (sounding && sound.context.state !== 'running') sound.context.resume();
  sound.node.port.postMessage({tones, until}, [tones.buffer]);
  if (sounding) suspendWhenQuiet();
}

// The audio context sleeps once QUIET_MS pass without a tone.
function suspendWhenQuiet() {
  clearTimeout(sound.quiet);
  sound.quiet = setTimeout(() => sound.context.suspend(), QUIET_MS);
}

// ---- Saves: the save folders live in IndexedDB, written when the program
// closes a file and when the page is hidden. A browser that keeps nothing
// (no IndexedDB, storage refused or full) is said so, and the program's
// saves then fail as on a full disk.
const storage = {busy: false, again: false, kept: [], broken: false, pictures: new Set()};

function keepSaves() {
  if (storage.busy) {
    storage.again = true;
    return;
  }
  storage.busy = true;
  FS.syncfs(false, (error) => {
    if (error) storageFailed('saveLost', error);
    storage.busy = false;
    if (storage.again) {
      storage.again = false;
      keepSaves();
      return;
    }
    for (const done of storage.kept.splice(0)) done();
  });
  listSlots();
}

function storageFailed(what, error) {
  console.warn('vorn2: saves not kept:', error);
  storage.broken = true;
  alertPlayer(say(what));
}

// Resolves once every save asked to be kept so far, and its scene's picture,
// is in the browser's storage.
async function savesKept() {
  await Promise.all(storage.pictures);
  if (storage.busy) await new Promise((done) => storage.kept.push(done));
}

document.addEventListener('visibilitychange', () => {
  if (document.visibilityState === 'hidden' && run.ready && !storage.broken) keepSaves();
});

function savedFiles() {
  try {
    // Not the files being written (a dot, then the name they will replace).
    return FS.readdir(run.current.saves).filter((name) => !name.startsWith('.') &&
                                                          FS.isFile(FS.stat(`${run.current.saves}/${name}`).mode));
  } catch {
    return [];
  }
}

function listSlots() {
  const chosen = $('slots').value;
  const names = savedFiles().sort();
  $('slots').replaceChildren(...names.map((name) => new Option(name, name, false, name === chosen)));
}

// The picture kept for a save, named by the save's bytes alone (the host's
// rule), so that a picture never belongs to another save.
function pictureName(bytes) {
  return `${SAVE_PICTURES}/${withBytes(bytes, (p, n) => Module.UTF8ToString(Module._vorn2_save_picture_name(p, n)))}`;
}

const scenePictures = new Map();  // file name -> object URL
function scenePicture(digit) {
  const name = Module.UTF8ToString(Module._vorn2_slot_file(digit));
  try {
    const file = pictureName(FS.readFile(`${run.current.saves}/${name}`));
    if (!FS.analyzePath(file).exists) return null;
    if (!scenePictures.has(file)) {
      scenePictures.set(file, URL.createObjectURL(new Blob([FS.readFile(file)], {type: 'image/png'})));
    }
    return scenePictures.get(file);
  } catch {
    return null;
  }
}

// The scene as the host's common layer makes it for the panel, kept with the save just written.
function keepScenePicture(path) {
  const pointer = Module._vorn2_save_picture();
  if (!pointer) return;
  const bytes = FS.readFile(path);
  const small = document.createElement('canvas');
  small.width = Module._vorn2_save_picture_width();
  small.height = Module._vorn2_save_picture_height();
  const rgba = new Uint8ClampedArray(Module.HEAPU8.slice(pointer, pointer + small.width * small.height * 4).buffer);
  small.getContext('2d').putImageData(new ImageData(rgba, small.width, small.height), 0, 0);
  const kept = new Promise((done) => small.toBlob(done, 'image/png')).then(async (blob) => {
    if (blob) FS.writeFile(pictureName(bytes), new Uint8Array(await blob.arrayBuffer()));
    storage.pictures.delete(kept);
    if (!storage.broken) keepSaves();
  });
  storage.pictures.add(kept);
}

// Hands `bytes` to the browser as a download named `name`.
function download(bytes, name, type) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([bytes], {type}));
  link.download = name;
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 1000);
}

$('export').addEventListener('click', () => {
  const name = $('slots').value;
  if (!name) return;
  download(FS.readFile(`${run.current.saves}/${name}`), name, 'application/octet-stream');
});

// Asks the player; resolves to true for yes.
function confirmPlayer(text) {
  const dialog = $('confirm-dialog');
  $('confirm-text').textContent = text;
  dialog.returnValue = '';
  dialog.showModal();
  return new Promise((done) => dialog.addEventListener('close', () => done(dialog.returnValue === 'yes'),
                                                       {once: true}));
}

// An imported file goes into the slot its name is for ("vorn3", "vorn3 (1)",
// "vorn3.sav"), if the engine takes its bytes for a saved game (the rule its
// restore goes by), asking before it replaces one.
$('import-button').addEventListener('click', () => $('import').click());
$('import').addEventListener('change', async (event) => {
  const file = event.target.files[0];
  event.target.value = '';
  if (!file) return;
  const digit = Module._vorn2_slot_of_file_name(textArgument(file.name));
  if (digit < 0) {
    alertPlayer(say('notDosName', file.name));
    return;
  }
  // Read no further than one byte past a saved game's size: enough to tell a longer file.
  const bytes = new Uint8Array(await file.slice(0, Module._vorn2_saved_game_size() + 1).arrayBuffer());
  const fault = withBytes(bytes, (p, n) => Module.UTF8ToString(Module._vorn2_saved_game_fault(p, n)));
  if (fault) {
    alertPlayer(say('notSave', file.name, fault));
    return;
  }
  const target = `${run.current.saves}/${Module.UTF8ToString(Module._vorn2_slot_file(digit))}`;
  if (FS.analyzePath(target).exists && !(await confirmPlayer(say('importAsk', digit)))) return;
  FS.writeFile(target, bytes);
  alertPlayer('');
  note(say('imported', digit));
  keepSaves();
  screen.focus();
});

// ---- The session as a headless script, as vorn2 --record writes it: a
// recorded run starts from the game's title page, with the saved games of
// its save folder in the script, so that it may restore any of them.
$('record').addEventListener('click', () => startRun(run.current, true));

function recordingStarted(recorded) {
  $('record').setAttribute('aria-pressed', String(recorded));
  if (recorded) $('download-recording').disabled = false;
}

// The script up to the program's last poll, while the recorded run goes on or after its end.
$('download-recording').addEventListener('click', () => {
  Module._vorn2_catch_up_recording();
  download(FS.readFile(RECORDING), 'vorn2-session.script', 'text/plain');
  screen.focus();
});

// ---- Games: the demo, or one opened from the player's disk (a folder, zip
// archives, floppy images), kept in the browser's storage with the saves and
// listed beside the demo, each with its own saves: a folder's by its name,
// archives' and images' by a hash of their bytes.
function folderName(text) {
  return text.replace(/[^A-Za-z0-9_-]/g, '_').slice(0, 64) || 'jeu';
}

function makeFolder(path) {
  if (!FS.analyzePath(path).exists) FS.mkdir(path);
}

function libraryGame(name) {
  const saves = name.startsWith(ARCHIVE_GAME) ? name : `folder-${name}`;
  return {game: `${LIBRARY}/${name}`, saves: `${SAVES_ROOT}/${saves}`, name};
}

function libraryNames() {
  try {
    return JSON.parse(new TextDecoder().decode(FS.readFile(LIBRARY_NAMES)));
  } catch {
    return {};
  }
}

// A game's name in the list: its title file's, else the name it was opened under.
function gameTitle(name) {
  const title = withText(`${LIBRARY}/${name}`, (p) => Module.UTF8ToString(Module._vorn2_game_title(p)));
  return title === name ? libraryNames()[name] || name : title;
}

function listGames() {
  const names = FS.readdir(LIBRARY).filter((name) => !name.startsWith('.') &&
                                                    FS.isDir(FS.stat(`${LIBRARY}/${name}`).mode)).sort();
  const options = names.map((name) => new Option(gameTitle(name), name));
  $('game').replaceChildren(new Option(say('demo'), 'demo'), ...options);
  $('game').value = run.current.name;
}

$('game').addEventListener('change', () => {
  const name = $('game').value;
  startRun(name === 'demo' ? DEMO : libraryGame(name));
});

// A new run of `current`, recorded into RECORDING when `recorded`.
function startRun(current, recorded = false) {
  run.current = current;
  run.exitStatus = null;
  run.padFitted = run.gamePort || firstPad() !== null;
  run.request = {letter: run.letter, ...current, record: recorded ? RECORDING : '', gamePort: run.padFitted};
  listenForPads();
  panels.pickAfter = null;
  hidePanel();
  $('message').hidden = true;
  listSlots();
  screen.focus();
  wake();
}

// Starts `current`, a game just put into the library under `title`.
function startOpened(current, title) {
  const names = libraryNames();
  names[current.name] = title;
  FS.writeFile(LIBRARY_NAMES, JSON.stringify(names));
  makeFolder(current.saves);
  alertPlayer('');
  startRun(current);
  listGames();
  if (!storage.broken) keepSaves();
}

// A folder's files ({name, file} at its top), opened as the game `top`.
async function openFolder(top, files) {
  const current = libraryGame(folderName(top));
  makeFolder(current.game);
  for (const {name, file} of files) FS.writeFile(`${current.game}/${name}`, new Uint8Array(await file.arrayBuffer()));
  startOpened(current, top);
}

// The files of one source into the game being gathered: a zip archive, else a floppy image.
async function readSource(file) {
  withText(file.name, (name) => check(Module._vorn2_source_size(name, file.size)));
  const bytes = new Uint8Array(await file.arrayBuffer());
  if (!withBytes(bytes.subarray(0, 4), (p, n) => Module._vorn2_is_zip(p, n))) {
    withBytes(bytes, (p, n) => withText(file.name, (name) => check(Module._vorn2_floppy(p, n, name))));
    return;
  }
  // The zip reader is fetched only when a player opens an archive.
  const {readZip, ZipError} = await import(`./zip.js?v=${VERSION}`);
  withText(file.name, (name) => check(Module._vorn2_zip_start(name)));
  try {
    await readZip(bytes, {
      entry: (path, regular) => withText(path, (p) => check(Module._vorn2_zip_entry(p, regular ? 1 : 0))),
      bytes: (chunk) => withBytes(chunk, (p, n) => check(Module._vorn2_zip_bytes(p, n))),
    });
  } catch (error) {
    if (error instanceof ZipError) withText(error.message, (reason) => check(Module._vorn2_zip_broken(reason)));
    throw error;
  }
  check(Module._vorn2_zip_end());
}

// Zip archives and floppy images as one game's sources, looked into in the
// order of their names (disk 1 before disk 2), unpacked into `folder`.
async function unpackSources(files, folder) {
  Module._vorn2_unpack_start();
  for (const file of files) await readSource(file);
  const named = files.map((file) => file.name).join(', ');
  withText(folder, (f) => withText(named, (n) => check(Module._vorn2_unpack_into(f, n))));
}

const byName = (files) => [...files].sort((a, b) => a.name.localeCompare(b.name, undefined, {numeric: true}));

async function contentHash(files) {
  const digests = [];
  for (const file of files) digests.push(new Uint8Array(await crypto.subtle.digest('SHA-256', await file.arrayBuffer())));
  const whole = new Uint8Array(await crypto.subtle.digest('SHA-256', new Uint8Array(digests.flatMap((d) => [...d]))));
  return [...whole.subarray(0, 8)].map((b) => b.toString(16).padStart(2, '0')).join('');
}

// Says what went wrong with files the player gave; anything else is the page's own fault.
function sourceFailed(error) {
  if (!(error instanceof SourceFailure)) console.warn('vorn2: not opened:', error);
  alertPlayer(say('openFailed', error instanceof SourceFailure ? error.message : String(error.message || error)));
}

// A game of zip archives and floppy images, started from its title page.
async function openSources(given) {
  if (!run.ready || !given.length) return;
  const files = byName(given);
  let current = null;
  try {
    if (!crypto.subtle) throw new SourceFailure(say('needsSecurePage'));
    current = libraryGame(`${ARCHIVE_GAME}${await contentHash(files)}`);
    makeFolder(current.game);
    await unpackSources(files, current.game);
  } catch (error) {
    if (current && FS.readdir(current.game).length <= 2) FS.rmdir(current.game);
    sourceFailed(error);
    return;
  }
  startOpened(current, files[0].name.replace(/\.[^.]*$/, '') || files[0].name);
}

// A disk put in while the game asks for a file it lacks: its files join the
// game's, and the game's own prompt finds them at its next try.
async function addDisks(given) {
  try {
    await unpackSources(byName(given), run.current.game);
  } catch (error) {
    sourceFailed(error);
    return;
  }
  alertPlayer('');
  if (run.current !== DEMO && !storage.broken) keepSaves();
  screen.focus();
}

const folderPicker = 'webkitdirectory' in HTMLInputElement.prototype && matchMedia('(any-pointer: fine)').matches;
$('open-folder').hidden = !folderPicker;
$('open-game').addEventListener('click', () => {
  if (folderPicker) $('open-dialog').showModal();
  else $('archives').click();
});
$('open-folder').addEventListener('click', () => $('folder').click());
$('open-files').addEventListener('click', () => $('archives').click());
$('open-dialog').addEventListener('close', () => screen.focus());
$('folder').addEventListener('change', async (event) => {
  const files = [...event.target.files];
  event.target.value = '';
  if (!files.length) return;
  // The game's files sit at the top of its folder.
  const top = files[0].webkitRelativePath.split('/')[0] || 'jeu';
  const inside = files.map((file) => ({name: file.webkitRelativePath.split('/').slice(1), file}))
    .filter(({name}) => name.length === 1).map(({name, file}) => ({name: name[0], file}));
  await openFolder(top, inside);
});
$('archives').addEventListener('change', async (event) => {
  const files = [...event.target.files];
  event.target.value = '';
  await openSources(files);
});
$('add-disk').addEventListener('click', () => $('disk').click());
$('disk').addEventListener('change', async (event) => {
  const files = [...event.target.files];
  event.target.value = '';
  if (files.length) await addDisks(files);
});

// Dropped on the page: a folder is a game; files are one (or, while the
// game asks for a file it lacks, the disks put in).
const entryFile = (entry) => new Promise((done, failed) => entry.file(done, failed));
async function folderFiles(folder) {
  const reader = folder.createReader();
  const entries = [];
  for (let batch; (batch = await new Promise((done, failed) => reader.readEntries(done, failed))).length;) {
    entries.push(...batch);
  }
  return Promise.all(entries.filter((entry) => entry.isFile)
    .map(async (entry) => ({name: entry.name, file: await entryFile(entry)})));
}

window.addEventListener('dragover', (event) => {
  if (!event.dataTransfer.types.includes('Files')) return;
  event.preventDefault();
  event.dataTransfer.dropEffect = 'copy';
});
window.addEventListener('drop', async (event) => {
  if (!event.dataTransfer.types.includes('Files')) return;
  event.preventDefault();
  const entries = [...event.dataTransfer.items].map((item) => item.webkitGetAsEntry?.()).filter(Boolean);
  const folder = entries.find((entry) => entry.isDirectory);
  const files = [...event.dataTransfer.files];
  if (!run.ready) return;
  if (folder) await openFolder(folder.name, await folderFiles(folder));
  else if (!$('add-disk').hidden) await addDisks(files);
  else await openSources(files);
});

// ---- Options: the display (asking first: it starts the game again), the
// Hercules phosphor, the language, the sound.
$('options').addEventListener('click', () => $('options-dialog').showModal());
$('options-dialog').addEventListener('close', () => screen.focus());
$('display').value = run.letter;
$('phosphor').value = run.phosphor;
$('language').value = words.code;
$('mute-option').checked = sound.muted;

async function restartWith(change) {
  if (!(await confirmPlayer(say('displayAsk')))) return false;
  change();
  remember();
  const url = new URL(location.href);
  url.searchParams.set('display', run.letter);
  history.replaceState(null, '', url);
  startRun(run.current);
  return true;
}

$('display').addEventListener('change', async () => {
  if (!(await restartWith(() => { run.letter = $('display').value; }))) $('display').value = run.letter;
});
$('phosphor').addEventListener('change', async () => {
  if (run.letter !== 'H') {
    run.phosphor = $('phosphor').value;
    remember();
  } else if (!(await restartWith(() => { run.phosphor = $('phosphor').value; }))) {
    $('phosphor').value = run.phosphor;
  }
});
$('language').addEventListener('change', () => {
  words.code = $('language').value;
  translate();
  remember();
});
$('mute-option').addEventListener('change', () => setMuted($('mute-option').checked));

$('fullscreen').addEventListener('click', () => {
  if (document.fullscreenElement) document.exitFullscreen();
  else document.documentElement.requestFullscreen().catch(() => {});
  screen.focus();
});

// On a phone the controls fold behind the menu button.
$('menu').addEventListener('click', () => {
  const open = $('menu').getAttribute('aria-expanded') !== 'true';
  $('menu').setAttribute('aria-expanded', String(open));
  document.body.classList.toggle('menu-open', open);
});

function showEnd(status) {
  const button = document.createElement('button');
  button.type = 'button';
  button.textContent = say('playAgain');
  button.addEventListener('click', () => startRun(run.current));
  $('message').replaceChildren(say('ended', status), document.createElement('br'), button);
  $('message').hidden = false;
  button.focus();
}

// ---- Downloading: a progress line, and a failure said in words.
function progress(text) {
  const numbers = /\((\d+)\/(\d+)\)/.exec(text);
  if (numbers) $('progress').textContent = say('loading', Math.round(numbers[1] / 1024), Math.round(numbers[2] / 1024));
  else if (text) $('progress').textContent = say('loadingStart');
  else $('progress').textContent = '';
}

function loadFailed(what) {
  console.warn('vorn2: not loaded:', what);
  $('progress').textContent = '';
  alertPlayer(say('loadFailed'));
}

// ---- What the wasm host asks of the page (see page.cpp).
function writeText(text, pointer, size) {
  Module.stringToUTF8(text, pointer, size);
}

const Module = {
  locateFile: (name) => `${name}?v=${VERSION}`,
  setStatus: progress,
  onAbort: loadFailed,
  preRun: [() => {
    makeFolder(SAVES_ROOT);
    makeFolder(LIBRARY);
    const mounted = typeof indexedDB !== 'undefined';
    if (mounted) {
      FS.mount(FS.filesystems.IDBFS, {}, SAVES_ROOT);
      FS.mount(FS.filesystems.IDBFS, {}, LIBRARY);
    }
    // A file the program closes replaces the one it was written for by a
    // rename: that is when the saves go to the browser's storage. When the
    // browser keeps nothing, the rename fails, and the program shows its
    // disk-error prompt as on a full disk.
    const rename = FS.rename;
    FS.rename = (from, to) => {
      const save = to.startsWith(`${SAVES_ROOT}/`);
      if (save && storage.broken) throw new FS.ErrnoError(51 /* ENOSPC */);
      rename(from, to);
      if (save) {
        if (Module._vorn2_slot_of_file_name(textArgument(to.split('/').pop())) >= 0) keepScenePicture(to);
        setTimeout(keepSaves);
      }
    };
    Module.addRunDependency('saves');
    const started = (error) => {
      if (error || !mounted) storageFailed('noStorage', error || 'no IndexedDB');
      makeFolder(DEMO.saves);
      makeFolder(SAVE_PICTURES);
      Module.removeRunDependency('saves');
      startRun(DEMO);
    };
    if (mounted) FS.syncfs(true, started);
    else started(null);
  }],
  onRuntimeInitialized: () => {
    run.ready = true;
    progress('');
    // In a task of their own: the program's start is long enough.
    setTimeout(() => {
      makeCommandButtons();
      listGames();
    });
  },
  print: (text) => console.log(text),
  printErr: (text) => console.warn(text),
  page: {
    runRequest(letter, game, saves, record, size) {
      const request = run.request;
      if (!request) return 0;
      run.request = null;
      writeText(request.letter, letter, size);
      writeText(request.game, game, size);
      writeText(request.saves, saves, size);
      writeText(request.record, record, size);
      recordingStarted(Boolean(request.record));
      return 1 | (request.gamePort ? 2 : 0) | (PHOSPHORS.indexOf(run.phosphor) << 2);
    },
    replaceRequested: () => run.request !== null,
    programEnded(status) {
      run.exitStatus = status;
      showEnd(status);
    },
    sleep(ms, wakeUp) {
      sleeper.wakeUp = wakeUp;
      sleeper.sleeps++;
      if (ms >= 0 || keys.length || taps.length || run.request) sleeper.timer = setTimeout(wake, Math.max(0, ms));
      // The wasm may be asked only once it is asleep, after this call.
      if (panels.pickAfter) queueMicrotask(pickWhenAsked);
    },
    nextKey(code, key, size) {
      const press = keys.shift();
      if (!press) return 0;
      writeText(press.code || '', code, size);
      writeText(press.key, key, size);
      return 1 | (press.numLock ? 2 : 0) | (press.leftAlt ? 4 : 0) | (press.named ? 8 : 0);
    },
    nextTap(numbers) {
      const tap = taps.shift();
      if (tap) Module.HEAP32.set(tap, numbers >> 2);
      return Boolean(tap);
    },
    gamepad(axes) {
      const pad = firstPad();
      if (!pad) return 0;
      Module.HEAPF64[axes >> 3] = padAxis(pad, 0, 14, 15);
      Module.HEAPF64[(axes >> 3) + 1] = padAxis(pad, 1, 12, 13);
      const pressed = (b) => Boolean(pad.buttons[b] && pad.buttons[b].pressed);
      return 1 | (pressed(0) ? 2 : 0) | (pressed(1) ? 4 : 0);
    },
    showPicture: (width, height, aspect) => picture.show(width, height, aspect),
    showText: speak,
    showFileFailure(text) {
      $('status').textContent = text;
      $('add-disk').hidden = !text;
    },
    soundWanted: () => Boolean(sound.node) && !sound.muted,
    soundStart(time) {
      if (sound.tones.length) playTones(sound.tones[sound.tones.length - 3]);
      sound.on = false;
      sound.node.port.postMessage({start: time});
    },
    soundTone(time, on, divisor) {
      sound.tones.push(time, on, divisor);
    },
    soundUntil: playTones,
  },
};

window.Module = Module;
translate();
// The engine's script reads Module as it starts, so it comes after.
const engine = Object.assign(document.createElement('script'), {src: `vorn2.js?v=${VERSION}`});
engine.addEventListener('error', () => loadFailed('vorn2.js'));
window.addEventListener('error', (event) => {
  if (!run.ready) loadFailed(event.message);
});
window.addEventListener('unhandledrejection', (event) => {
  if (!run.ready) loadFailed(String(event.reason));
});
document.body.append(engine);
progress('…');

// Installable and playable offline.
if ('serviceWorker' in navigator) {
  window.addEventListener('load', () => navigator.serviceWorker.register('sw.js').catch((error) => {
    console.warn('vorn2: no offline play:', error);
  }));
}

// ---- For tests and the curious: the program as the headless host sees it.
window.vorn2 = {
  screen() {
    if (!run.ready) return null;
    const pointer = Module._vorn2_screen();
    if (!pointer) return null;
    const width = Module._vorn2_screen_width();
    const height = Module._vorn2_screen_height();
    return {width, height, data: Module.HEAPU8.slice(pointer, pointer + width * height * 4)};
  },
  waiting: () => run.ready && Module._vorn2_waiting() === 1 && keys.length === 0 && taps.length === 0,
  asleepAtPoll: () => run.ready && Module._vorn2_asleep_at_poll() === 1,
  state() {
    if (!run.ready) return null;
    const pointer = Module._vorn2_state();
    return pointer ? JSON.parse(Module.UTF8ToString(pointer)) : null;
  },
  exitStatus: () => run.exitStatus,
  savesKept,
  frames: () => picture.frames,
  // How many times the program has gone to sleep (and so woken) since the page opened.
  wakes: () => sleeper.sleeps,
  // What the worklet has synthesized so far: {samples, peak} (null before the sound starts).
  heard: () => sound.node && new Promise((done) => {
    sound.node.port.onmessage = ({data}) => done(data);
    sound.node.port.postMessage('heard');
  }),
  // The picture at whole factors of the adapter's, before it is drawn down to the page.
  texture: () => picture.texture(),
};
