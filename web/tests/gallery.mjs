// The gallery page in headless Chromium, served as scripts/serve-web.sh serves
// it (web/serve.mjs: the late avatar, the missing one, the lobby's socket):
// every example opens by its address and draws, its report answers, and what
// each one shows works through the page (downloads, the socket, typing, the
// in-page dialogs, the back key). Each example's last picture is kept in
// build/web-test/gallery/. Run by scripts/test-web.sh; the last line says how
// many passed and failed.
//
// usage: node web/tests/gallery.mjs [name-filter]
import { mkdirSync, writeFileSync } from 'node:fs';
import { join, resolve, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';

import * as h from './harness.mjs';
import { exitWith, nameFilter, runTests } from './runner.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');
const webDir = join(root, 'build', 'web');
const shotDir = join(root, 'build', 'web-test', 'gallery');
mkdirSync(shotDir, { recursive: true });

const kExamples = ['skeleton', 'effects', 'widgets', 'dialogs', 'lobby', 'avatars'];

function assert(condition, message) {
  if (!condition) throw new Error(message);
}

// Opens the gallery at `query` and waits for its first frame.
async function openGallery(browser, site, query = '', view = h.kPhone) {
  const page = await h.openPage(browser, { view });
  await page.goto(site.url(`/gallery.html${query}`), { waitUntil: 'load', timeout: 60000 });
  await page.waitForFunction(() => window.Module && window.Module.tobbleFirstFrameMs > 0, { timeout: 60000, polling: 50 });
  return page;
}

// Waits until `test(report)` holds; the report then.
async function waitForReport(page, what, test, timeout = 30000) {
  const start = Date.now();
  for (;;) {
    const now = await h.report(page);
    if (now && test(now)) return now;
    if (Date.now() - start > timeout) throw new Error(`timed out waiting for ${what}; the report says ${JSON.stringify(now)}`);
    await new Promise((done) => setTimeout(done, 50));
  }
}

async function shot(page, name) {
  writeFileSync(join(shotDir, `${name}.png`), await page.screenshot({ type: 'png' }));
}

const tests = [];
const test = (name, body) => tests.push({ name, body });

test('every example opens by its address, draws and names itself in the report', async ({ browser, site }) => {
  for (const name of ['menu', ...kExamples]) {
    const page = await openGallery(browser, site, name === 'menu' ? '' : `?example=${name}`);
    try {
      const shown = await waitForReport(page, `${name}'s frames`, (r) => r.frames >= 30);
      assert(shown.example === name, `${name}: the report names ${shown.example}`);
      assert(shown.draws > 0 && shown.quads > 0, `${name}: nothing drawn (${JSON.stringify(shown)})`);
      const first = await page.screenshot({ type: 'png' });
      // Something on screen moves (the progress bar, the figure, the toast ...) or changes.
      const later = await waitForReport(page, `${name}'s later frames`, (r) => r.frames >= shown.frames + 90);
      assert(later.example === name, `${name}: left for ${later.example}`);
      assert(page.pageErrors.length === 0, `${name}: ${page.pageErrors.join('; ')}`);
      await shot(page, name);
      if (['skeleton', 'effects', 'widgets'].includes(name)) {
        const last = await page.screenshot({ type: 'png' });
        assert(!first.equals(last), `${name}: the picture did not change in 90 frames`);
      }
    } finally {
      await h.closePage(page);
    }
  }
});

test('an unknown example, or a name that is no plain name, opens the menu with one warning', async ({ browser, site }) => {
  for (const query of ['?example=nosuch', '?example=..%2Findex']) {
    const page = await openGallery(browser, site, query);
    try {
      const shown = await waitForReport(page, 'the menu', (r) => r.frames >= 1);
      assert(shown.example === 'menu', `${query}: ${shown.example}`);
      assert(page.consoleLines.some((l) => /no example 'nosuch'|not an example's name/.test(l)),
             `${query}: no warning in ${page.consoleLines.join(' | ')}`);
    } finally {
      await h.closePage(page);
    }
  }
});

test('avatars: three pictures arrive from the page\'s server, the slow one last, and the missing one fails', async ({ browser, site }) => {
  const page = await openGallery(browser, site, '?example=avatars');
  try {
    const early = await waitForReport(page, 'the fast pictures', (r) => r.arrived >= 2);
    assert(early.asked === 4, `four downloads asked (the non-player none): ${JSON.stringify(early)}`);
    const done = await waitForReport(page, 'every answer', (r) => r.arrived === 3 && r.failed === 1);
    await shot(page, 'avatars');
    // A tap fetches them all again, from the default picture up.
    await h.tap(page, await h.canvasCentre(page));
    await waitForReport(page, 'the second round', (r) => r.frames > done.frames && r.arrived < 3);
    await waitForReport(page, 'the second round\'s answers', (r) => r.arrived === 3 && r.failed === 1);
  } finally {
    await h.closePage(page);
  }
});

test('lobby: every byte crosses the page\'s WebSocket and is read back into three packets and 100 rooms', async ({ browser, site }) => {
  const page = await openGallery(browser, site, '?example=lobby');
  try {
    const done = await waitForReport(page, 'the lobby\'s packets', (r) => r.sent > 0 && r.received === r.sent);
    assert(done.packets === 3 && done.rooms === 100, JSON.stringify(done));
    await shot(page, 'lobby');
  } finally {
    await h.closePage(page);
  }
});

test('lobby: without the socket server the lobby says so and reads nothing', async ({ browser }) => {
  // A plain static server: no /lobby upgrade.
  const { createServer } = await import('node:http');
  const { readFile } = await import('node:fs/promises');
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };
  const server = createServer(async (request, response) => {
    const path = new URL(request.url, 'http://x').pathname;
    try {
      const body = await readFile(join(webDir, path));
      response.writeHead(200, { 'Content-Type': types[path.slice(path.lastIndexOf('.'))] || 'application/octet-stream' });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  const site = { url: (path) => `http://127.0.0.1:${server.address().port}${path}` };
  const page = await openGallery(browser, site, '?example=lobby');
  try {
    await waitForReport(page, 'frames', (r) => r.frames >= 60);
    const shown = await h.report(page);
    assert(shown.received === 0 && shown.packets === 0, JSON.stringify(shown));
    assert(page.pageErrors.length === 0, page.pageErrors.join('; '));
  } finally {
    await h.closePage(page);
    await new Promise((done) => server.close(done));
  }
});

// The lobby socket at the level of its frames, as a client that is not a
// browser may send them.
test('the lobby socket reassembles a fragmented message and refuses unmasked, text and oversized frames', async ({ site }) => {
  const { connect } = await import('node:net');
  const port = Number(new URL(site.url('/')).port);
  const frame = (op, payload, { fin = true, masked = true, length = payload.length } = {}) => {
    const head = length < 126 ? [(fin ? 0x80 : 0) | op, (masked ? 0x80 : 0) | length]
      : [(fin ? 0x80 : 0) | op, (masked ? 0x80 : 0) | 127, 0, 0, 0, 0, (length >>> 24) & 255, (length >>> 16) & 255, (length >>> 8) & 255, length & 255];
    const mask = Buffer.from([1, 2, 3, 4]);
    const body = Buffer.from(payload).map((b, i) => (masked ? b ^ mask[i & 3] : b));
    return Buffer.concat([Buffer.from(head), masked ? mask : Buffer.alloc(0), body]);
  };
  // Sends `frames` after the handshake; what the server sent back (minus the
  // handshake) once it closed.
  const exchange = (frames) => new Promise((done, fail) => {
    const socket = connect(port, '127.0.0.1');
    const chunks = [];
    socket.on('connect', () => {
      socket.write('GET /lobby HTTP/1.1\r\nHost: x\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n' +
                   'Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n');
      for (const f of frames) socket.write(f);
    });
    socket.on('data', (chunk) => chunks.push(chunk));
    socket.on('error', fail);
    const timer = setTimeout(() => socket.destroy(new Error('the server never closed')), 20000);
    socket.on('close', () => {
      clearTimeout(timer);
      const all = Buffer.concat(chunks);
      const split = all.indexOf('\r\n\r\n');
      if (!/^HTTP\/1.1 101 /.test(all.toString('latin1', 0, 13))) return fail(new Error(`no handshake: ${all.toString('latin1', 0, 60)}`));
      done(all.subarray(split + 4));
    });
  });
  // The server's frames: [{op, payload}].
  const parse = (bytes) => {
    const out = [];
    for (let at = 0; at < bytes.length;) {
      const op = bytes[at] & 15;
      let length = bytes[at + 1] & 127, head = 2;
      if (length === 126) { length = bytes.readUInt16BE(at + 2); head = 4; }
      out.push({ op, payload: bytes.subarray(at + head, at + head + length) });
      at += head + length;
    }
    return out;
  };
  const message = Buffer.from(Array.from({ length: 300 }, (_, i) => i & 255));
  const cases = [
    { name: 'two fragments', frames: [frame(2, message.subarray(0, 120), { fin: false }), frame(0, message.subarray(120))], echo: message },
    { name: 'a ping first', frames: [frame(9, Buffer.from('hi')), frame(2, message)], echo: message, pong: true },
    { name: 'unmasked', frames: [frame(2, message, { masked: false })], close: 1002 },
    { name: 'text', frames: [frame(1, Buffer.from('rooms'))], close: 1003 },
    { name: 'over the cap', frames: [frame(2, Buffer.alloc(4), { length: (1 << 20) + 1 })], close: 1009 },
  ];
  for (const c of cases) {
    const frames = parse(await exchange(c.frames));
    const data = frames.filter((f) => f.op === 2);
    const last = frames[frames.length - 1];
    assert(last && last.op === 8, `${c.name}: no close frame at the end`);
    if (c.echo) {
      assert(data.every((f) => f.payload.length <= 97), `${c.name}: pieces longer than 97 bytes`);
      assert(Buffer.concat(data.map((f) => f.payload)).equals(c.echo), `${c.name}: the bytes came back changed`);
      assert(last.payload.readUInt16BE(0) === 1000, `${c.name}: closed with ${last.payload.readUInt16BE(0)}`);
      assert(!c.pong || frames[0].op === 10, `${c.name}: no pong first`);
    } else {
      assert(data.length === 0, `${c.name}: data came back`);
      assert(last.payload.readUInt16BE(0) === c.close, `${c.name}: closed with ${last.payload.readUInt16BE(0)}, not ${c.close}`);
    }
  }
});

test('widgets: a tap on the text box focuses the page\'s field; typing, erasing and return reach the box', async ({ browser, site }) => {
  for (const view of [h.kPhone, h.kDesktop]) {
    const page = await openGallery(browser, site, '?example=widgets', view);
    try {
      const before = await waitForReport(page, 'the box', (r) => r.frames >= 10 && r.box);
      assert(before.typed === '' && !before.typing, JSON.stringify(before));
      // Where the focus is once the touch's own handlers have run: a phone
      // that opens its keyboard only from there needs the field by then.
      await page.evaluate(() => document.addEventListener('touchend', () => {
        window.focusAtTouchEnd = document.activeElement && document.activeElement.id;
      }));
      await h.tap(page, await h.canvasToPage(page, before.box));
      assert(await page.evaluate(() => window.focusAtTouchEnd) === 'field', 'the field had no focus when the touch ended');
      await waitForReport(page, 'editing', (r) => r.editing && r.typing);
      await page.waitForFunction(() => document.activeElement && document.activeElement.id === 'field', { timeout: 10000 });
      await page.keyboard.type('Hai 12 é');
      await waitForReport(page, 'the typed text', (r) => r.typed === 'Hai 12 é');
      await page.keyboard.press('Backspace');
      await page.keyboard.press('Backspace');
      await waitForReport(page, 'the erased text', (r) => r.typed === 'Hai 12');
      await shot(page, view.isMobile ? 'widgets-typing' : 'widgets-typing-desktop');
      await page.keyboard.press('Enter');
      await waitForReport(page, 'the end of editing', (r) => !r.editing && !r.typing && r.typed === 'Hai 12');
      await page.waitForFunction(() => document.activeElement && document.activeElement.id === 'canvas', { timeout: 10000 });
      // Escape leaves the field too, and the box stops editing.
      await h.tap(page, await h.canvasToPage(page, before.box));
      await waitForReport(page, 'editing again', (r) => r.editing);
      await page.waitForFunction(() => document.activeElement && document.activeElement.id === 'field', { timeout: 10000 });
      await page.keyboard.press('Escape');
      await waitForReport(page, 'the end of editing', (r) => !r.editing && r.example === 'widgets');
      // A touch away from the boxes leaves the focus where it was.
      await h.tap(page, await h.canvasToPage(page, [before.box[0], before.box[1] - 300]));
      assert(await page.evaluate(() => window.focusAtTouchEnd) !== 'field', 'a touch off the boxes focused the field');
    } finally {
      await h.closePage(page);
    }
  }
});

test('dialogs: the question comes up as the page\'s own dialog and its answer reaches the example', async ({ browser, site }) => {
  const page = await openGallery(browser, site, '?example=dialogs');
  try {
    const before = await waitForReport(page, 'the plates', (r) => r.yesNo && r.frames >= 10);
    await h.tap(page, await h.canvasToPage(page, before.yesNo));
    await page.waitForSelector('#dialog:not([hidden]) button', { timeout: 10000 });
    const buttons = await page.$$eval('#dialog button', (all) => all.map((b) => b.textContent));
    assert(buttons.join('/') === 'Yes/No', buttons.join('/'));
    await shot(page, 'dialogs-question');
    await page.click('#dialog button:nth-child(2)');
    const answered = await waitForReport(page, 'the answer', (r) => r.answers === 1);
    assert(answered.asked === 1 && answered.last === 'question 1: no', JSON.stringify(answered));
  } finally {
    await h.closePage(page);
  }
});

test('the back key goes from an example to the menu', async ({ browser, site }) => {
  const page = await openGallery(browser, site, '?example=skeleton', h.kDesktop);
  try {
    await waitForReport(page, 'frames', (r) => r.frames >= 10);
    await page.focus('#canvas');
    await page.keyboard.press('Escape');
    await waitForReport(page, 'the menu', (r) => r.example === 'menu');
  } finally {
    await h.closePage(page);
  }
});

test('the examples index shows each example\'s picture and links to its page and its source', async ({ browser, site }) => {
  const page = await h.openPage(browser, { view: h.kDesktop });
  try {
    await page.goto(site.url('/examples.html'), { waitUntil: 'load', timeout: 60000 });
    const cards = await page.$$eval('li', (items) => items.map((li) => ({
      name: li.querySelector('h2').textContent,
      picture: li.querySelector('img').naturalWidth,
      links: Array.from(li.querySelectorAll('a')).map((a) => a.getAttribute('href')),
    })));
    assert(cards.map((c) => c.name).join() === ['menu', ...kExamples].join(), cards.map((c) => c.name).join());
    for (const card of cards) {
      assert(card.picture > 0, `${card.name}: its picture did not load`);
      const run = card.name === 'menu' ? 'gallery.html' : `gallery.html?example=${card.name}`;
      assert(card.links.includes(run), `${card.name}: no link to ${run} in ${card.links}`);
      const source = card.links.find((l) => l.startsWith('examples/') && l.endsWith('.cpp.txt'));
      const answer = source && (await fetch(site.url(`/${source}`)));
      assert(answer && answer.status === 200 && /#include/.test(await answer.text()), `${card.name}: no source at ${source}`);
    }
    await page.screenshot({ path: join(shotDir, 'examples-index.png'), fullPage: true });
  } finally {
    await h.closePage(page);
  }
});

// --- the runner -------------------------------------------------------------

const filter = nameFilter(process.argv[2]);
const browser = await h.startBrowser();
const site = await h.startSite(webDir);
let counts;
try {
  counts = await runTests(tests, () => ({ value: { browser, site } }), filter);
} finally {
  await site.close();
  await browser.cleanUp();
}
exitWith('gallery', counts, filter);
