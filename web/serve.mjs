// A small static server for the web build: the right types for .wasm and
// .data, no caching, and the isolation headers that give the page's clock its
// full precision. Run: node web/serve.mjs [--dir DIR] [--host HOST] [--port PORT]
// (defaults build/web, 127.0.0.1, 8080). The tests import startServer.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.json': 'application/json',
};

// Serves the files under `root`. `rewrite(path)` (optional) may answer a
// request itself: return {status, body, type} to do so, {path} to serve that
// file instead, or null to serve the file asked for.
export function startServer({ root, host = '127.0.0.1', port = 0, rewrite = null }) {
  const base = resolve(root);
  const server = createServer(async (request, response) => {
    const headers = {
      'Cache-Control': 'no-store',
      'Cross-Origin-Opener-Policy': 'same-origin',
      'Cross-Origin-Embedder-Policy': 'require-corp',
      'X-Content-Type-Options': 'nosniff',
    };
    let path;
    try {
      path = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    } catch {
      response.writeHead(400, headers).end('bad request');
      return;
    }
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      response.writeHead(405, headers).end();
      return;
    }
    const answer = rewrite ? rewrite(path) : null;
    if (answer && answer.path) {
      path = answer.path;
    } else if (answer) {
      response.writeHead(answer.status, { ...headers, 'Content-Type': answer.type || 'text/plain' });
      response.end(request.method === 'HEAD' ? undefined : answer.body);
      return;
    }
    if (path.endsWith('/')) path += 'index.html';
    const file = normalize(join(base, path));
    // Nothing outside the folder, whatever the path says.
    if (file !== base && !file.startsWith(base + sep)) {
      response.writeHead(403, headers).end('forbidden');
      return;
    }
    try {
      const body = await readFile(file);
      response.writeHead(200, { ...headers, 'Content-Type': kTypes[extname(file)] || 'application/octet-stream' });
      response.end(request.method === 'HEAD' ? undefined : body);
    } catch {
      response.writeHead(404, headers).end('not found');
    }
  });
  return new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(port, host, () => done(server));
  });
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const options = { dir: 'build/web', host: '127.0.0.1', port: '8080' };
  for (let i = 2; i < process.argv.length; i += 2) {
    const key = process.argv[i].replace(/^--/, '');
    if (!(key in options) || i + 1 >= process.argv.length) {
      console.error('usage: node web/serve.mjs [--dir DIR] [--host HOST] [--port PORT]');
      process.exit(2);
    }
    options[key] = process.argv[i + 1];
  }
  const port = Number(options.port);
  if (!Number.isInteger(port) || port < 0 || port > 65535) {
    console.error(`serve: bad port '${options.port}'`);
    process.exit(2);
  }
  startServer({ root: options.dir, host: options.host, port }).then(
    (server) => console.log(`serving ${options.dir} at http://${options.host}:${server.address().port}/`),
    (error) => {
      console.error(`serve: ${error.message}`);
      process.exit(1);
    });
}
