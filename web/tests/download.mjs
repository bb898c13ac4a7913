// The downloader of the web build in headless Chromium: the probe page
// (web/probes/, built into build/web-probe/) runs the system's
// AsyncDownloadFile over the browser's fetch against a server on 127.0.0.1
// with a plain file, a missing one, a slow reply, a body over the size cap,
// a redirect and a reply that never ends. Run by scripts/test-web.sh; the
// last line says how many passed and failed.
//
// usage: node web/tests/download.mjs [name-filter]
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { join, resolve, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';

import * as h from './harness.mjs';
import { exitWith, nameFilter, runTests } from './runner.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');
const probeDir = join(root, 'build', 'web-probe');

// The downloader's size cap (AsyncDownloadFile::kMaxFileBytes).
const kMaxFileBytes = 16 * 1024 * 1024;
const kPlain = Buffer.alloc(3000, 7);

function assert(condition, message) {
  if (!condition) throw new Error(message);
}

// The probe's files and the download routes. `log` gets one entry per
// request: its path, when it arrived, when this server sent the last of its
// reply (0 while it has not) and whether the client cut it first.
async function startServer(log) {
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };
  const server = createServer(async (request, response) => {
    const path = new URL(request.url, 'http://x').pathname;
    const entry = { path, start: Date.now(), sent: 0, closed: false, cut: false };
    log.push(entry);
    response.on('close', () => {
      entry.closed = true;
      entry.cut = !response.writableFinished;
    });
    const send = (status, body, headers = {}) => {
      response.writeHead(status, { 'Cache-Control': 'no-store', ...headers });
      response.end(body);
      entry.sent = Date.now();
    };
    switch (path) {
      case '/dl/plain.png': return send(200, kPlain, { 'Content-Type': 'image/png' });
      case '/dl/missing.png': return send(404, 'not found');
      case '/dl/slow.png': return setTimeout(() => send(200, kPlain), 1500);
      case '/dl/moved.png': return send(302, '', { Location: '/dl/plain.png' });
      case '/dl/big.png': {
        // Chunked, with no length announced: only counting the body stops it.
        response.writeHead(200, { 'Content-Type': 'image/png' });
        const block = Buffer.alloc(1024 * 1024, 1);
        let sent = 0;
        const more = () => {
          while (sent <= kMaxFileBytes + block.length && !response.destroyed) {
            sent += block.length;
            if (!response.write(block)) return response.once('drain', more);
          }
          response.end();
          entry.sent = Date.now();
        };
        return more();
      }
      case '/dl/hang.png':
        response.writeHead(200, { 'Content-Type': 'image/png' });
        response.write(Buffer.alloc(100, 2));
        return;  // never ends; only the client can cut it
      default:
        try {
          const file = join(probeDir, path.replace(/^\/+/, ''));
          if (!file.startsWith(probeDir)) return send(403, 'forbidden');
          const dot = file.lastIndexOf('.');
          return send(200, await readFile(file), { 'Content-Type': types[file.slice(dot)] || 'application/octet-stream' });
        } catch {
          return send(404, 'not found');
        }
    }
  });
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  server.url = (path) => `http://127.0.0.1:${server.address().port}${path}`;
  return server;
}

async function openProbe(browser, server) {
  const page = await h.openPage(browser, { view: h.kDesktop });
  await page.goto(server.url('/download_probe.html'), { waitUntil: 'load' });
  await page.waitForFunction(() => window.probeReady === true, { timeout: 60000, polling: 50 });
  return page;
}

const call = (page, name, ...args) =>
  page.evaluate((n, a) => window.Module.ccall(n, n === 'probe_results' ? 'string' : 'number', a.map((v) => typeof v), a),
    name, args);

async function waitFor(what, test, timeout = 60000) {
  const start = Date.now();
  for (;;) {
    const now = await what();
    if (test(now)) return now;
    if (Date.now() - start > timeout) throw new Error(`timed out at ${JSON.stringify(now)}`);
    await new Promise((done) => setTimeout(done, 50));
  }
}

const tests = [];
const test = (name, body) => tests.push({ name, body });

test('requests run one at a time in order, each answered on its own frame, only whole 2xx bodies stored',
  async ({ browser, server, log }) => {
    const page = await openProbe(browser, server);
    try {
      const asked = [
        ['/dl/plain.png', '/tmp/plain.png', 0, kPlain.length],
        ['/dl/missing.png', '/tmp/missing.png', 1, -1],
        ['/dl/slow.png', '/tmp/slow.png', 0, kPlain.length],
        ['/dl/big.png', '/tmp/big.png', 1, -1],
        ['/dl/moved.png', '/tmp/moved.png', 0, kPlain.length],
      ];
      // All asked within one task of the page, so no frame runs in between.
      await page.evaluate((list) => {
        for (const [url, path] of list) window.Module.ccall('probe_fetch', null, ['string', 'string'], [url, path]);
      }, [...asked.map(([url, path]) => [server.url(url), path]), ['file:///etc/passwd', '/tmp/local.png']]);
      const results = await waitFor(async () => JSON.parse(await call(page, 'probe_results')),
        (r) => r.length === asked.length + 1);
      // The URL that is not http(s) is answered first, without a transfer.
      assert(results[0].path === '/tmp/local.png' && results[0].error === 1, `not-http: ${JSON.stringify(results[0])}`);
      asked.forEach(([url, path, error, size], i) => {
        const got = results[i + 1];
        assert(got.path === path && got.error === error, `${url}: ${JSON.stringify(got)}`);
      });
      for (let i = 1; i < results.length; ++i)
        assert(results[i].frame > results[i - 1].frame, `two results on frame ${results[i].frame}`);
      for (const [url, path, , size] of asked) {
        assert(await call(page, 'probe_file_size', path) === size, `${url}: the stored file's size`);
        assert(await call(page, 'probe_file_size', path + '.part') === -1, `${url}: a .part file was left`);
      }
      assert(await call(page, 'probe_live') === 0, 'the page still holds transfers');
      // One at a time, in order: each download arrived after the reply before
      // it was sent whole (the one cut at the cap has no such moment).
      const downloads = log.filter((e) => e.path.startsWith('/dl/'));
      assert(downloads.map((e) => e.path).join(' ') ===
        '/dl/plain.png /dl/missing.png /dl/slow.png /dl/big.png /dl/moved.png /dl/plain.png',
        `the order: ${downloads.map((e) => e.path).join(' ')}`);
      for (let i = 1; i < downloads.length; ++i) {
        const before = downloads[i - 1];
        if (before.cut) continue;
        assert(before.sent > 0 && downloads[i].start >= before.sent, `${downloads[i].path} began before ${before.path} ended`);
      }
    } finally {
      await h.closePage(page);
    }
  });

test('a purge in flight cuts the running transfer, drops the queue and calls nobody back',
  async ({ browser, server, log }) => {
    const page = await openProbe(browser, server);
    try {
      await call(page, 'probe_fetch', server.url('/dl/hang.png'), '/tmp/hang.png');
      await call(page, 'probe_fetch', server.url('/dl/plain.png'), '/tmp/queued.png');
      await waitFor(async () => log.some((e) => e.path === '/dl/hang.png'), (seen) => seen);
      await call(page, 'probe_purge');
      await waitFor(async () => log.find((e) => e.path === '/dl/hang.png').closed, (closed) => closed, 10000);
      assert(log.find((e) => e.path === '/dl/hang.png').cut, 'the hanging reply was not cut');
      assert(await call(page, 'probe_live') === 0, 'the page still holds the transfer');
      // A few frames later: nothing delivered, nothing stored, the queued one never asked.
      await page.evaluate(() => new Promise((done) => setTimeout(done, 300)));
      assert(JSON.parse(await call(page, 'probe_results')).length === 0, 'a purged request was answered');
      assert(await call(page, 'probe_file_size', '/tmp/hang.png.part') === -1, 'a .part file was left');
      // The downloader starts afresh after a purge.
      await call(page, 'probe_fetch', server.url('/dl/plain.png'), '/tmp/after.png');
      const after = await waitFor(async () => JSON.parse(await call(page, 'probe_results')), (r) => r.length === 1);
      assert(after[0].error === 0 && (await call(page, 'probe_file_size', '/tmp/after.png')) === kPlain.length,
        `after the purge: ${JSON.stringify(after)}`);
      assert(log.filter((e) => e.path === '/dl/plain.png').length === 1, 'the purged queued request was fetched');
    } finally {
      await h.closePage(page);
    }
  });

const filter = nameFilter(process.argv[2]);
const browser = await h.startBrowser();
// Each test has a server of its own, so that its log holds only its requests.
let counts;
try {
  counts = await runTests(tests, async () => {
    const log = [];
    const server = await startServer(log);
    const tearDown = async () => {
      server.closeAllConnections();
      await new Promise((done) => server.close(done));
    };
    return { value: { browser, server, log }, tearDown };
  }, filter);
} finally {
  await browser.cleanUp();
}
exitWith('downloader', counts, filter);
