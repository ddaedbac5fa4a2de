// Serves a static folder on 127.0.0.1: `node serve.mjs FOLDER [PORT]` (port 0
// picks a free one). Prints the address once it listens.
import {createReadStream} from 'node:fs';
import {stat} from 'node:fs/promises';
import {createServer} from 'node:http';
import {extname, join, resolve, sep} from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.png': 'image/png',
};

export function serve(folder, port = 0) {
  const root = resolve(folder);
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    const file = resolve(join(root, path.endsWith('/') ? `${path}index.html` : path));
    // Nothing outside the folder is served, whatever the request says.
    if (file !== root && !file.startsWith(root + sep)) {
      response.writeHead(403).end();
      return;
    }
    try {
      const info = await stat(file);
      if (!info.isFile()) throw new Error('not a file');
      response.writeHead(200, {'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
                               'Content-Length': info.size, 'Cache-Control': 'no-cache'});
      createReadStream(file).pipe(response);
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
