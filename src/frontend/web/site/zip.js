// Reads a zip archive's central directory and inflates its files with the
// browser's own decompression. What an archive of a game may hold (its
// paths, how much it may inflate to) is the engine's rule, checked by the
// reader's caller as the entries and their bytes come.
const END_SIGNATURE = 0x06054b50;
const ENTRY_SIGNATURE = 0x02014b50;
const LOCAL_SIGNATURE = 0x04034b50;
const END_BYTES = 22;
const LONGEST_COMMENT = 0xffff;
const STORED = 0;
const DEFLATED = 8;
const UTF8_NAMES = 1 << 11;
const ENCRYPTED = 1;
const FILE_TYPE = 0xf000;
const UNIX_FOLDER = 0x4000;
const UNIX_LINK = 0xa000;
const UNIX_MADE = 3;

// What is wrong with an archive, in words that follow its name.
export class ZipError extends Error {}

function directoryEnd(view) {
  const last = view.byteLength - END_BYTES;
  for (let at = last; at >= 0 && at >= last - LONGEST_COMMENT; at--) {
    if (view.getUint32(at, true) === END_SIGNATURE) return at;
  }
  throw new ZipError('not a zip archive (no central directory)');
}

// Each entry of the central directory: its path, whether it is a regular
// file, and where its data lies.
function* entries(bytes) {
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  const end = directoryEnd(view);
  const count = view.getUint16(end + 10, true);
  const size = view.getUint32(end + 12, true);
  const start = view.getUint32(end + 16, true);
  if (start === 0xffffffff || count === 0xffff) throw new ZipError('a zip64 archive, larger than a game');
  if (start + size > end) throw new ZipError('a truncated zip archive (its central directory lies past its end)');
  let at = start;
  for (let n = 0; n < count; n++) {
    if (at + 46 > end || view.getUint32(at, true) !== ENTRY_SIGNATURE) {
      throw new ZipError('a broken zip archive (its central directory is damaged)');
    }
    const flags = view.getUint16(at + 8, true);
    const nameBytes = bytes.subarray(at + 46, at + 46 + view.getUint16(at + 28, true));
    const path = new TextDecoder(flags & UTF8_NAMES ? 'utf-8' : 'latin1').decode(nameBytes);
    if (path.includes('\0')) throw new ZipError('a file name with a NUL character in it');
    const type = view.getUint8(at + 5) === UNIX_MADE ? (view.getUint32(at + 38, true) >>> 16) & FILE_TYPE : 0;
    yield {
      path,
      regular: !path.endsWith('/') && type !== UNIX_FOLDER && type !== UNIX_LINK,
      encrypted: Boolean(flags & ENCRYPTED),
      method: view.getUint16(at + 10, true),
      packed: view.getUint32(at + 20, true),
      size: view.getUint32(at + 24, true),
      local: view.getUint32(at + 42, true),
    };
    at += 46 + nameBytes.length + view.getUint16(at + 30, true) + view.getUint16(at + 32, true);
  }
}

// The packed bytes of `entry`, after its local header.
function packedData(bytes, entry) {
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  const at = entry.local;
  if (at + 30 > bytes.length || view.getUint32(at, true) !== LOCAL_SIGNATURE) {
    throw new ZipError(`a broken zip archive (${entry.path} has no header)`);
  }
  const data = at + 30 + view.getUint16(at + 26, true) + view.getUint16(at + 28, true);
  if (data + entry.packed > bytes.length) throw new ZipError(`a truncated zip archive (${entry.path} is cut short)`);
  return bytes.subarray(data, data + entry.packed);
}

// Hands the inflated bytes of `entry` to `take` as they come.
async function inflate(bytes, entry, take) {
  const packed = packedData(bytes, entry);
  if (entry.encrypted) throw new ZipError(`${entry.path} is encrypted`);
  if (entry.method === STORED) {
    if (entry.packed !== entry.size) throw new ZipError(`a broken zip archive (${entry.path} is cut short)`);
    take(packed);
    return;
  }
  if (entry.method !== DEFLATED) throw new ZipError(`cannot inflate ${entry.path} (compression method ${entry.method})`);
  if (typeof DecompressionStream === 'undefined') throw new ZipError('this browser cannot inflate zip archives');
  const reader = new Blob([packed]).stream().pipeThrough(new DecompressionStream('deflate-raw')).getReader();
  let inflated = 0;
  try {
    for (;;) {
      let chunk;
      try {
        chunk = await reader.read();
      } catch (error) {
        throw new ZipError(`cannot inflate ${entry.path} (${error.message})`);
      }
      if (chunk.done) break;
      inflated += chunk.value.length;
      take(chunk.value);
    }
  } finally {
    reader.cancel().catch(() => {});
  }
  if (inflated !== entry.size) throw new ZipError(`cannot inflate ${entry.path} (its size is not the one stored)`);
}

// Reads the archive in `bytes`: for each entry, in the order of its central
// directory, `archive.entry(path, regular)`, then a regular file's bytes to
// `archive.bytes(chunk)` as they inflate. Those may throw to stop the
// reading; a broken archive throws a ZipError.
export async function readZip(bytes, archive) {
  for (const entry of entries(bytes)) {
    archive.entry(entry.path, entry.regular);
    if (entry.regular) await inflate(bytes, entry, archive.bytes);
  }
}
