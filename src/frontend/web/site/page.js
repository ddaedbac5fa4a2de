// The page around the engine (vorn2.js, vorn2.wasm): the canvas, the keys,
// the gamepad, the sound, the saves in the browser's storage, the saved
// games' list over the picture, the session's recording, and the questions
// tests ask (window.vorn2). The wasm host calls Module.page. A
// module script, so that nothing of it clashes with the engine's globals.

const LETTERS = 'ECATH';
const DEMO = {game: '/games/demo', saves: '/saves/demo'};
const SAVES_ROOT = '/saves';
// A save file's name as DOS had it, for imports.
const FILE_NAME = /^[A-Za-z0-9_-]{1,8}(\.[A-Za-z0-9_-]{1,3})?$/;
// A slot's file, in any case, as the game finds it.
const SLOT_FILE = /^vorn[0-9]$/i;
// Where a recorded session's script is written, outside the saves.
const RECORDING = '/recording.script';
// Room for a save folder's path handed to the wasm host (folder names are cut to 64).
const FOLDER_BYTES = 256;

const params = new URLSearchParams(location.search);
const wanted = (params.get('display') || 'E').toUpperCase();

const run = {
  letter: LETTERS.includes(wanted) && wanted.length === 1 ? wanted : 'E',
  gamePort: params.get('gameport') === '1',
  current: DEMO,       // the game folder and save folder being played
  request: null,       // the run to start next, for the wasm host
  exitStatus: null,
  ready: false,        // the wasm is running and may be asked
};

const keys = [];       // presses not yet taken by the host
const screen = document.getElementById('screen');
const canvas = document.getElementById('canvas');
const message = document.getElementById('message');

// ---- The picture: the adapter's own pixels on a native canvas, scaled by
// the window's rule (whole factors, then one linear step) onto the page.
const picture = {native: document.createElement('canvas'), image: null, aspect: 1, requested: false, frames: 0};
let layoutBuffer = 0;

function screenSize() {
  const ratio = window.devicePixelRatio || 1;
  return {ratio, outW: Math.max(1, Math.round(screen.clientWidth * ratio)),
          outH: Math.max(1, Math.round(screen.clientHeight * ratio))};
}

function layout() {
  const {ratio, outW, outH} = screenSize();
  if (!layoutBuffer) layoutBuffer = Module._malloc(6 * 4);
  Module._vorn2_fit_layout(picture.image.width, picture.image.height, picture.aspect, outW, outH, layoutBuffer);
  const [textureW, textureH, x, y, w, h] = Module.HEAP32.subarray(layoutBuffer >> 2, (layoutBuffer >> 2) + 6);
  if (canvas.width !== textureW || canvas.height !== textureH) {
    canvas.width = textureW;
    canvas.height = textureH;
  }
  Object.assign(canvas.style, {left: `${x / ratio}px`, top: `${y / ratio}px`, width: `${w / ratio}px`,
                               height: `${h / ratio}px`});
  picture.area = {x, y, w, h};
}

// Draws at the next animation frame, and only when there is something new to draw.
function redraw() {
  if (picture.requested) return;
  picture.requested = true;
  requestAnimationFrame(() => {
    picture.requested = false;
    if (!picture.image) return;
    layout();
    const context = canvas.getContext('2d');
    context.imageSmoothingEnabled = false;
    context.drawImage(picture.native, 0, 0, canvas.width, canvas.height);
    picture.frames++;
    if (!savesPanel.hidden) placeSavesPanel();
  });
}
new ResizeObserver(redraw).observe(screen);

// ---- The saved games' list, as the window shows it: the host's panel in the
// game's font on a canvas of its own over the picture, by the largest whole
// factor that fits the picture's area, until any key, click or tap, which the
// game does not get. The adapter's memory knows nothing of it.
const savesPanel = document.getElementById('saves-panel');
const savesButton = document.getElementById('saves-list');
let folderBuffer = 0;

function placeSavesPanel() {
  const {ratio, outW, outH} = screenSize();
  const area = picture.area || {x: 0, y: 0, w: outW, h: outH};
  const k = Math.max(1, Math.min(Math.floor(area.w / savesPanel.width), Math.floor(area.h / savesPanel.height)));
  const [w, h] = [k * savesPanel.width, k * savesPanel.height];
  Object.assign(savesPanel.style, {left: `${(area.x + (area.w - w) / 2) / ratio}px`,
                                   top: `${(area.y + (area.h - h) / 2) / ratio}px`,
                                   width: `${w / ratio}px`, height: `${h / ratio}px`});
}

function showSaves() {
  if (!run.ready) return;
  if (!folderBuffer) folderBuffer = Module._malloc(FOLDER_BYTES);
  writeText(run.current.saves, folderBuffer, FOLDER_BYTES);
  const pointer = Module._vorn2_saves_panel(folderBuffer);
  const width = Module._vorn2_saves_panel_width();
  const height = Module._vorn2_saves_panel_height();
  savesPanel.width = width;
  savesPanel.height = height;
  const rgba = new Uint8ClampedArray(Module.HEAPU8.slice(pointer, pointer + width * height * 4).buffer);
  savesPanel.getContext('2d').putImageData(new ImageData(rgba, width, height), 0, 0);
  savesPanel.setAttribute('aria-label', Module.UTF8ToString(Module._vorn2_saves_panel_text()));
  savesPanel.hidden = false;
  placeSavesPanel();
}

// Whether the list was showing.
function hideSaves() {
  if (savesPanel.hidden) return false;
  savesPanel.hidden = true;
  return true;
}

savesButton.addEventListener('click', () => {
  if (!hideSaves()) showSaves();
  screen.focus();
});

// A click or tap anywhere closes the list; one on the picture goes no further.
window.addEventListener('pointerdown', (event) => {
  if (event.target === savesButton || !hideSaves() || !screen.contains(event.target)) return;
  event.preventDefault();
  event.stopPropagation();
}, {capture: true});

// ---- Keys: what the layout types for characters, the physical key for the rest.
function typing(event) {
  return event.target instanceof HTMLInputElement || event.target instanceof HTMLSelectElement;
}

window.addEventListener('keydown', (event) => {
  if (typing(event)) return;
  const altGraph = event.getModifierState('AltGraph');
  const leftAlt = event.altKey && !altGraph;
  // Browser shortcuts stay the browser's.
  const shortcut = (event.ctrlKey && !altGraph) || event.metaKey || event.code === 'F11';
  // Any key closes the saved games' list, and the game does not get it.
  if (!savesPanel.hidden) {
    if (!event.repeat) hideSaves();
    if (!shortcut) event.preventDefault();
    return;
  }
  if (shortcut) return;
  event.preventDefault();
  // Left Alt with a letter types nothing on the PC: with L, the list.
  if (leftAlt && event.code === 'KeyL') {
    if (!event.repeat) showSaves();
    return;
  }
  keys.push({code: event.code, key: event.key, numLock: event.getModifierState('NumLock'),
             leftAlt});
  startSound();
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
});

// ---- The gamepad as joystick B: the left stick, the d-pad at full deflection, two buttons.
function firstPad() {
  for (const pad of navigator.getGamepads ? navigator.getGamepads() : []) {
    if (pad && pad.connected) return pad;
  }
  return null;
}

function padAxis(pad, axis, low, high) {
  const pressed = (b) => pad.buttons[b] && pad.buttons[b].pressed;
  if (pressed(low)) return -1;
  if (pressed(high)) return 1;
  return Math.max(-1, Math.min(1, pad.axes[axis] || 0));
}

// ---- Sound: an AudioContext may start only after the player did something.
const sound = {context: null, node: null, muted: false};

function startSound() {
  if (sound.context) return;
  // Worklets need a secure context (https, or a server on this machine).
  if (!window.AudioContext || !window.AudioWorkletNode) return;
  sound.context = new AudioContext({sampleRate: 48000});
  sound.context.audioWorklet.addModule('speaker_worklet.js').then(() => {
    sound.node = new AudioWorkletNode(sound.context, 'speaker', {numberOfInputs: 0, outputChannelCount: [1]});
    sound.node.connect(sound.context.destination);
    return sound.context.resume();
  }).catch((error) => console.warn('vorn2: no sound:', error));
}
for (const type of ['pointerdown', 'touchstart']) window.addEventListener(type, startSound, {passive: true});

const muteButton = document.getElementById('mute');
muteButton.addEventListener('click', () => {
  sound.muted = !sound.muted;
  muteButton.setAttribute('aria-pressed', String(sound.muted));
  muteButton.textContent = sound.muted ? 'Son : non' : 'Son : oui';
  if (sound.muted && sound.node) sound.node.port.postMessage('flush');
  screen.focus();
});

// ---- Saves: the save folders live in IndexedDB, written when the program
// closes a file and when the page is hidden.
// One write at a time; a request while one runs makes one more after it.
const storage = {busy: false, again: false, kept: []};

function keepSaves() {
  if (storage.busy) {
    storage.again = true;
    return;
  }
  storage.busy = true;
  FS.syncfs(false, (error) => {
    if (error) console.warn('vorn2: saves not kept:', error);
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

// Resolves once every save asked to be kept so far is in the browser's storage.
function savesKept() {
  return storage.busy ? new Promise((done) => storage.kept.push(done)) : Promise.resolve();
}

document.addEventListener('visibilitychange', () => {
  if (document.visibilityState === 'hidden' && typeof FS !== 'undefined') keepSaves();
});

const slots = document.getElementById('slots');

function savedFiles() {
  try {
    // Not the files being written (a dot, then the name they will replace).
    return FS.readdir(run.current.saves).filter((name) => !name.startsWith('.') &&
                                                          FS.isFile(FS.stat(`${run.current.saves}/${name}`).mode));
  } catch (error) {
    return [];
  }
}

function listSlots() {
  const chosen = slots.value;
  const names = savedFiles().sort();
  slots.replaceChildren(...names.map((name) => new Option(name, name, false, name === chosen)));
}

// Hands `bytes` to the browser as a download named `name`.
function download(bytes, name, type) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([bytes], {type}));
  link.download = name;
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 1000);
}

document.getElementById('export').addEventListener('click', () => {
  const name = slots.value;
  if (!name) return;
  download(FS.readFile(`${run.current.saves}/${name}`), name, 'application/octet-stream');
});

// ---- The session as a headless script, as vorn2 --record writes it: a
// recorded run starts from the game's title page, with the saved games of
// its save folder in the script, so that it may restore any of them.
const recordButton = document.getElementById('record');
const downloadRecording = document.getElementById('download-recording');

recordButton.addEventListener('click', () => startRun(run.current, true));

function recordingStarted(recorded) {
  recordButton.setAttribute('aria-pressed', String(recorded));
  if (recorded) downloadRecording.disabled = false;
}

// The script up to the program's last poll, while the recorded run goes on or after its end.
downloadRecording.addEventListener('click', () => {
  Module._vorn2_catch_up_recording();
  download(FS.readFile(RECORDING), 'vorn2-session.script', 'text/plain');
  screen.focus();
});

document.getElementById('import').addEventListener('change', async (event) => {
  const file = event.target.files[0];
  event.target.value = '';
  if (!file) return;
  if (!FILE_NAME.test(file.name)) {
    showMessage(`« ${file.name} » n'est pas un nom de fichier DOS.`);
    return;
  }
  let bytes;
  if (SLOT_FILE.test(file.name)) {
    // A slot takes only a game the game could have saved, read no further
    // than one byte past a saved game's size.
    bytes = new Uint8Array(await file.slice(0, Module._vorn2_saved_game_size() + 1).arrayBuffer());
    const fault = savedGameFault(bytes);
    if (fault) {
      showMessage(`« ${file.name} » n'est pas une partie sauvegardée (${fault}).`);
      return;
    }
  } else {
    bytes = new Uint8Array(await file.arrayBuffer());
  }
  FS.writeFile(`${run.current.saves}/${file.name}`, bytes);
  message.hidden = true;
  keepSaves();
  screen.focus();
});

let faultBuffer = 0;
// What keeps `bytes` from being a saved game, by the game's own rule; '' for one.
function savedGameFault(bytes) {
  if (!faultBuffer) faultBuffer = Module._malloc(Module._vorn2_saved_game_size() + 1);
  Module.HEAPU8.set(bytes, faultBuffer);
  return Module.UTF8ToString(Module._vorn2_saved_game_fault(faultBuffer, bytes.length));
}

// ---- Games: the demo, or a folder of the player's, each with its own saves.
function folderName(text) {
  return text.replace(/[^A-Za-z0-9_-]/g, '_').slice(0, 64) || 'jeu';
}

function makeFolder(path) {
  if (!FS.analyzePath(path).exists) FS.mkdir(path);
}

// A new run of `current`, recorded into RECORDING when `recorded`.
function startRun(current, recorded = false) {
  run.current = current;
  run.exitStatus = null;
  run.request = {letter: run.letter, ...current, record: recorded ? RECORDING : '',
                 gamePort: run.gamePort || firstPad() !== null};
  message.hidden = true;
  listSlots();
  screen.focus();
}

document.getElementById('folder').addEventListener('change', async (event) => {
  const files = [...event.target.files];
  event.target.value = '';
  if (!files.length) return;
  const top = files[0].webkitRelativePath.split('/')[0] || 'jeu';
  const name = folderName(top);
  const game = `/games/${name}`;
  makeFolder(game);
  for (const file of files) {
    // The game's files sit at the top of its folder.
    const parts = file.webkitRelativePath.split('/');
    if (parts.length !== 2) continue;
    FS.writeFile(`${game}/${parts[1]}`, new Uint8Array(await file.arrayBuffer()));
  }
  const saves = `${SAVES_ROOT}/folder-${name}`;
  makeFolder(saves);
  startRun({game, saves});
});

const displaySelect = document.getElementById('display');
displaySelect.value = run.letter;
displaySelect.addEventListener('change', () => {
  run.letter = displaySelect.value;
  const url = new URL(location.href);
  url.searchParams.set('display', run.letter);
  history.replaceState(null, '', url);
  startRun(run.current);
});

document.getElementById('fullscreen').addEventListener('click', () => {
  if (document.fullscreenElement) document.exitFullscreen();
  else screen.requestFullscreen().catch(() => {});
  screen.focus();
});

function showMessage(text, again) {
  message.replaceChildren(text);
  if (again) {
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = 'Rejouer';
    button.addEventListener('click', () => startRun(run.current));
    message.append(document.createElement('br'), button);
  }
  message.hidden = false;
}

// ---- What the wasm host asks of the page (see page.cpp).
function writeText(text, pointer, size) {
  Module.stringToUTF8(text, pointer, size);
}

const Module = {
  preRun: [() => {
    makeFolder(SAVES_ROOT);
    FS.mount(FS.filesystems.IDBFS, {}, SAVES_ROOT);
    // A file the program closes replaces the one it was written for by a
    // rename: that is when the saves go to the browser's storage.
    const rename = FS.rename;
    FS.rename = (from, to) => {
      rename(from, to);
      if (to.startsWith(`${SAVES_ROOT}/`)) setTimeout(keepSaves);
    };
    Module.addRunDependency('saves');
    FS.syncfs(true, (error) => {
      if (error) console.warn('vorn2: saves not read:', error);
      makeFolder(DEMO.saves);
      Module.removeRunDependency('saves');
      startRun(DEMO);
    });
  }],
  onRuntimeInitialized: () => { run.ready = true; },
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
      return 1 | (request.gamePort ? 2 : 0);
    },
    replaceRequested: () => run.request !== null,
    programEnded(status) {
      run.exitStatus = status;
      showMessage(`Fin du jeu (${status}).`, true);
    },
    nextKey(code, key, size) {
      const press = keys.shift();
      if (!press) return 0;
      writeText(press.code, code, size);
      writeText(press.key, key, size);
      return 1 | (press.numLock ? 2 : 0) | (press.leftAlt ? 4 : 0);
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
    showPicture(rgba, width, height, aspect) {
      if (!picture.image || picture.image.width !== width || picture.image.height !== height) {
        picture.image = new ImageData(width, height);
        picture.native.width = width;
        picture.native.height = height;
      }
      picture.image.data.set(Module.HEAPU8.subarray(rgba, rgba + width * height * 4));
      picture.native.getContext('2d').putImageData(picture.image, 0, 0);
      picture.aspect = aspect;
      redraw();
    },
    showFileFailure(text) {
      document.getElementById('status').textContent = text;
    },
    soundWanted: () => Boolean(sound.node) && !sound.muted && sound.context.state === 'running',
    playSamples(samples, count) {
      const chunk = Module.HEAPF32.slice(samples >> 2, (samples >> 2) + count);
      sound.node.port.postMessage(chunk, [chunk.buffer]);
    },
  },
};

window.Module = Module;
// The engine's script reads Module as it starts, so it comes after.
document.body.append(Object.assign(document.createElement('script'), {src: 'vorn2.js'}));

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
};
