// A small static server for the web build, answering as a real host should:
// the right types for .wasm and .data, the precompressed copy (".br", then
// ".gz") that the browser accepts, a year's caching for the versioned files
// (asked for with "?v=", as the page asks for its script, wasm and data) and
// revalidation by ETag for everything else (the page, the service worker, the
// manifest), and the isolation headers that give the page's clock its full
// precision. Run: node web/serve.mjs [--dir DIR] [--host HOST] [--port PORT]
// (defaults build/web, 127.0.0.1, 8080). The tests import startServer.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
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
  '.webmanifest': 'application/manifest+json',
};

export const kLongCache = 'public, max-age=31536000, immutable';
export const kRevalidate = 'no-cache';

// The encodings the request accepts, from its Accept-Encoding (q=0 refuses one).
export function acceptedEncodings(header) {
  const accepted = new Set();
  for (const part of String(header || '').split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    const q = params.map((p) => /^\s*q=([0-9.]+)\s*$/.exec(p)).find(Boolean);
    if (name && !(q && Number(q[1]) === 0)) accepted.add(name);
  }
  return accepted;
}

async function fileInfo(path) {
  try {
    const info = await stat(path);
    return info.isFile() ? info : null;
  } catch {
    return null;
  }
}

// Serves the files under `root`. `rewrite(path)` (optional) may answer a
// request itself: return {status, body, type} to do so, {path} to serve that
// file instead, or null to serve the file asked for.
export function startServer({ root, host = '127.0.0.1', port = 0, rewrite = null }) {
  const base = resolve(root);
  const server = createServer(async (request, response) => {
    const headers = {
      'Cache-Control': kRevalidate,
      'Cross-Origin-Opener-Policy': 'same-origin',
      'Cross-Origin-Embedder-Policy': 'require-corp',
      'X-Content-Type-Options': 'nosniff',
    };
    let path, versioned;
    try {
      const url = new URL(request.url, 'http://x');
      path = decodeURIComponent(url.pathname);
      versioned = url.searchParams.has('v');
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
      response.writeHead(answer.status, { ...headers, 'Cache-Control': 'no-store', 'Content-Type': answer.type || 'text/plain' });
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
    const info = await fileInfo(file);
    if (!info) {
      response.writeHead(404, headers).end('not found');
      return;
    }
    // The smallest copy the browser takes; the copies are made beside the
    // file by the build and are only used while they are as new as it.
    const accepted = acceptedEncodings(request.headers['accept-encoding']);
    let served = file, encoding = null, servedInfo = info;
    for (const [name, suffix] of [['br', '.br'], ['gzip', '.gz']]) {
      if (!accepted.has(name)) continue;
      const copy = await fileInfo(file + suffix);
      if (copy && copy.mtimeMs >= info.mtimeMs) {
        served = file + suffix;
        encoding = name;
        servedInfo = copy;
        break;
      }
    }
    const tag = `"${info.size.toString(36)}-${Math.floor(info.mtimeMs).toString(36)}${encoding ? '-' + encoding : ''}"`;
    const out = {
      ...headers,
      'Content-Type': kTypes[extname(file)] || 'application/octet-stream',
      'Cache-Control': versioned ? kLongCache : kRevalidate,
      'Vary': 'Accept-Encoding',
      'ETag': tag,
    };
    if (encoding) out['Content-Encoding'] = encoding;
    if (request.headers['if-none-match'] === tag) {
      response.writeHead(304, out).end();
      return;
    }
    try {
      const body = await readFile(served);
      out['Content-Length'] = servedInfo.size;
      response.writeHead(200, out);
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
