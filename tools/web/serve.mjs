// Serves a static folder on 127.0.0.1: `node serve.mjs FOLDER [PORT]` (port 0
// picks a free one). Prints the address once it listens.
//
// A file's precompressed form beside it (FILE.br, FILE.gz) is sent when the
// browser accepts it; each answer carries an ETag and Last-Modified, and a
// request that names the site's version (`?v=`) may be kept for a year,
// while the rest is asked again each time (answered 304 when unchanged).
import {createReadStream} from 'node:fs';
import {stat} from 'node:fs/promises';
import {createServer} from 'node:http';
import {extname, join, resolve, sep} from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};
const ENCODINGS = [['br', '.br'], ['gzip', '.gz']];
const KEPT_A_YEAR = 'public, max-age=31536000, immutable';

// The form of `file` to send for `accepted` (the Accept-Encoding header).
async function chosen(file, accepted) {
  const names = accepted.split(',').map((part) => part.split(';')[0].trim());
  for (const [encoding, suffix] of ENCODINGS) {
    if (!names.includes(encoding)) continue;
    try {
      const info = await stat(file + suffix);
      if (info.isFile()) return {path: file + suffix, info, encoding};
    } catch {
      // not precompressed in this encoding
    }
  }
  const info = await stat(file);
  if (!info.isFile()) throw new Error('not a file');
  return {path: file, info, encoding: null};
}

export function serve(folder, port = 0) {
  const root = resolve(folder);
  const server = createServer(async (request, response) => {
    const url = new URL(request.url, 'http://localhost');
    const path = decodeURIComponent(url.pathname);
    const file = resolve(join(root, path.endsWith('/') ? `${path}index.html` : path));
    // Nothing outside the folder is served, whatever the request says.
    if (file !== root && !file.startsWith(root + sep)) {
      response.writeHead(403).end();
      return;
    }
    try {
      const {path: sent, info, encoding} = await chosen(file, request.headers['accept-encoding'] || '');
      const tag = `"${info.size.toString(16)}-${Math.floor(info.mtimeMs).toString(16)}${encoding ? `-${encoding}` : ''}"`;
      const headers = {
        'Content-Type': TYPES[extname(file)] || 'application/octet-stream', 'ETag': tag,
        'Last-Modified': info.mtime.toUTCString(), 'Vary': 'Accept-Encoding',
        'Cache-Control': url.searchParams.has('v') ? KEPT_A_YEAR : 'no-cache',
        ...(encoding ? {'Content-Encoding': encoding} : {}),
      };
      const since = request.headers['if-modified-since'];
      const unchanged = request.headers['if-none-match'] ? request.headers['if-none-match'] === tag
        : since !== undefined && Math.floor(info.mtimeMs / 1000) <= Date.parse(since) / 1000;
      if (unchanged) {
        response.writeHead(304, headers).end();
        return;
      }
      response.writeHead(200, {...headers, 'Content-Length': info.size});
      if (request.method === 'HEAD') response.end();
      else createReadStream(sent).pipe(response);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((done) => server.listen(port, '127.0.0.1', () => done(server)));
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [folder, port = '0'] = process.argv.slice(2);
  const usage = 'usage: node serve.mjs FOLDER [PORT]';
  if (folder === '--help' || folder === '-h') {
    console.log(`${usage}\nServes FOLDER on 127.0.0.1:PORT (0: a free port).`);
    process.exit(0);
  }
  if (!folder || !/^\d+$/.test(port)) {
    console.error(port && !/^\d+$/.test(port) ? `serve.mjs: the port must be a number, not '${port}'` : usage);
    process.exit(2);
  }
  const server = await serve(folder, Number(port));
  console.log(`vorn2: the page is at http://127.0.0.1:${server.address().port}/`);
}
