// A small static server for the web build, answering as a real host should:
// the right types for .wasm and .data, the precompressed copy (".br", then
// ".gz") that the browser accepts, a year's caching for the versioned files
// (asked for with "?v=", as the page asks for its script, wasm and data) and
// revalidation by ETag for everything else (the page, the service worker, the
// manifest), and the isolation headers that give the page's clock its full
// precision. For the gallery page it also answers one avatar late and keeps
// the lobby's socket (/lobby, a WebSocket that writes back what it is sent in
// small pieces, as the desktop's loopback sender does).
// Run: node web/serve.mjs [--dir DIR] [--host HOST] [--port PORT]
// (defaults build/web, 127.0.0.1, 8080). The tests import startServer.
import { createHash } from 'node:crypto';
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

// The gallery's avatars (build/web/avatars/): one picture comes late; "dee"
// has none, so its address answers 404.
const kLateFiles = new Map([['/avatars/cy.png', 1500]]);

// The lobby socket: one binary message of at most kLobbyMaxBytes, written back
// in pieces of kLobbyPieceBytes every kLobbyPieceMs, then a close.
const kLobbyPath = '/lobby';
const kLobbyMaxBytes = 1 << 20;
const kLobbyPieceBytes = 97;
const kLobbyPieceMs = 4;
const kWebSocketGuid = '258EAFA5-E914-47DA-95CA-C5AB0DC85B11';

// One frame from this server (never masked), opcode `op`.
function webSocketFrame(op, payload) {
  const length = payload.length;
  const head = length < 126 ? Buffer.from([0x80 | op, length])
    : length < 65536 ? Buffer.from([0x80 | op, 126, length >> 8, length & 255])
    : Buffer.concat([Buffer.from([0x80 | op, 127]), (() => { const b = Buffer.alloc(8); b.writeBigUInt64BE(BigInt(length)); return b; })()]);
  return Buffer.concat([head, payload]);
}

function closeFrame(code) {
  const body = Buffer.alloc(2);
  body.writeUInt16BE(code);
  return webSocketFrame(8, body);
}

// Reads the client's frames as they come; calls `onMessage(bytes)` for the
// first whole binary message. A frame that is not masked, a text message, or
// more than kLobbyMaxBytes closes the socket with an error code.
function readLobby(socket, head, onMessage) {
  let pending = Buffer.alloc(0);
  let parts = [];
  let size = 0;
  let done = false;
  const refuse = (code) => {
    done = true;
    socket.end(closeFrame(code));
  };
  const read = (chunk) => {
    // After the message (or a refusal) nothing more is read or kept.
    if (done) return;
    pending = Buffer.concat([pending, chunk]);
    while (!done && pending.length >= 2) {
      const op = pending[0] & 15;
      const fin = (pending[0] & 0x80) !== 0;
      const masked = (pending[1] & 0x80) !== 0;
      let length = pending[1] & 127;
      let at = 2;
      if (length === 126) {
        if (pending.length < 4) return;
        length = pending.readUInt16BE(2);
        at = 4;
      } else if (length === 127) {
        if (pending.length < 10) return;
        const big = pending.readBigUInt64BE(2);
        if (big > BigInt(kLobbyMaxBytes)) return refuse(1009);
        length = Number(big);
        at = 10;
      }
      if (!masked) return refuse(1002);
      if (size + length > kLobbyMaxBytes) return refuse(1009);
      if (pending.length < at + 4 + length) return;
      const mask = pending.subarray(at, at + 4);
      const payload = Buffer.from(pending.subarray(at + 4, at + 4 + length));
      for (let i = 0; i < payload.length; ++i) payload[i] ^= mask[i & 3];
      pending = pending.subarray(at + 4 + length);
      if (op === 8) return refuse(1000);
      if (op === 9) {
        socket.write(webSocketFrame(10, payload));
        continue;
      }
      if (op === 10) continue;
      if (op === 1) return refuse(1003);
      if (op !== 2 && op !== 0) return refuse(1002);
      parts.push(payload);
      size += length;
      if (fin) {
        done = true;
        onMessage(Buffer.concat(parts));
        parts = [];
      }
    }
  };
  socket.on('data', read);
  // What came with the request itself.
  if (head && head.length) read(head);
}

function serveLobby(request, socket, head) {
  const key = request.headers['sec-websocket-key'];
  if (!key || String(request.headers.upgrade).toLowerCase() !== 'websocket') {
    socket.end('HTTP/1.1 400 Bad Request\r\n\r\n');
    return;
  }
  const accept = createHash('sha1').update(key + kWebSocketGuid).digest('base64');
  socket.write('HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n' +
               `Sec-WebSocket-Accept: ${accept}\r\n\r\n`);
  socket.setNoDelay(true);
  socket.on('error', () => socket.destroy());
  readLobby(socket, head, (bytes) => {
    let at = 0;
    const next = () => {
      if (socket.destroyed) return;
      if (at >= bytes.length) {
        socket.end(closeFrame(1000));
        return;
      }
      socket.write(webSocketFrame(2, bytes.subarray(at, at + kLobbyPieceBytes)));
      at += kLobbyPieceBytes;
      setTimeout(next, kLobbyPieceMs);
    };
    next();
  });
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
    const late = kLateFiles.get(path);
    if (late) await new Promise((done) => setTimeout(done, late));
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
  server.on('upgrade', (request, socket, head) => {
    let path = '';
    try {
      path = new URL(request.url, 'http://x').pathname;
    } catch { /* answered below */ }
    if (path !== kLobbyPath) {
      socket.end('HTTP/1.1 404 Not Found\r\n\r\n');
      return;
    }
    serveLobby(request, socket, head);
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
