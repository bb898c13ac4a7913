// The browser tests of the web build and its performance figures. Run by
// scripts/test-web.sh, which builds build/web/ and the native release
// launcher and benchmark first. Each test gets a fresh page (and storage)
// unless it says otherwise; the last line says how many passed and failed.
//
// usage: node web/tests/run.mjs [name-filter]
import { execFileSync } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync, mkdirSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import http from 'node:http';
import { brotliDecompressSync, gunzipSync, gzipSync } from 'node:zlib';

import * as h from './harness.mjs';
import { exitWith, nameFilter, runTests } from './runner.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');
const webDir = join(root, 'build', 'web');
const tobble = join(root, 'build', 'release', 'desktop', 'tobble');
const benchFrame = join(root, 'build', 'release', 'bench', 'bench_frame');
const outDir = join(root, 'build', 'web-test');
// Where the pictures of the app (icons, the game in each engine) go.
const shotDir = process.env.TOBBLE_SHOT_DIR || join(outDir, 'shots');
// The load goals are judged with this much room (a loaded two-core machine
// runs them slower); the figures print beside the goals themselves.
const kHeadroom = 2.5;
const kPageBytesGoal = 1.5 * 1024 * 1024;
mkdirSync(outDir, { recursive: true });

// The scripted run: the desktop launcher's --tap-every at this seed ends a run
// with a score, so that it gives a dialog and a best score to keep.
const kSeed = 7;
const kTapEvery = 0.4;
const kSeconds = 10;

function assert(condition, message) {
  if (!condition) throw new Error(message);
}

function nativeRun(args) {
  const data = mkdtempSync(join(tmpdir(), 'tobble-native-'));
  try {
    const out = execFileSync(tobble, ['--headless', '--data-dir', data, ...args], {
      env: { ...process.env, SDL_VIDEODRIVER: 'offscreen', SDL_AUDIODRIVER: 'dummy', STAGE_LOG_LEVEL: 'error' },
      encoding: 'utf8',
    });
    return out;
  } finally {
    rmSync(data, { recursive: true, force: true });
  }
}

const figures = {};
const tests = [];
const test = (name, body) => tests.push({ name, body });

// --- loading ----------------------------------------------------------------

test('the page loads from 127.0.0.1 and draws its first frame', async ({ browser, site }) => {
  const page = await h.openPage(browser);
  try {
    const ms = await h.loadGame(page, site.url('/?seed=3'));
    figures.coldLoadToFirstFrameMs = Math.round(ms);
    const state = await page.evaluate(() => {
      const canvas = document.getElementById('canvas');
      return {
        loadingHidden: document.getElementById('loading').hidden,
        messageHidden: document.getElementById('message').hidden,
        size: [canvas.width, canvas.height],
        css: [canvas.getBoundingClientRect().width, canvas.getBoundingClientRect().height],
        viewport: document.querySelector('meta[name=viewport]').content,
      };
    });
    assert(state.loadingHidden && state.messageHidden, `overlays still up: ${JSON.stringify(state)}`);
    // The phone's whole screen at its pixel ratio.
    assert(state.size[0] === 720 && state.size[1] === 1280, `canvas ${state.size}`);
    assert(state.css[0] === 360 && state.css[1] === 640, `canvas box ${state.css}`);
    assert(/user-scalable=no/.test(state.viewport), 'the page can be zoomed');
    await page.waitForFunction(() => window.tobbleReport().frames > 10, { polling: 50, timeout: 20000 });
    const r = await h.report(page);
    assert(r.draws > 0 && r.quads > 0, `nothing drawn: ${JSON.stringify(r)}`);
    assert(page.pageErrors.length === 0, `page errors: ${page.pageErrors}`);
    // Sound plays (through the worklet) once a touch has unlocked it, and the
    // console stays clean.
    await h.tap(page, await h.canvasCentre(page));
    await page.waitForFunction(() => (window.Module.tobbleAudioBuffers | 0) > 4, { timeout: 20000, polling: 50 });
    await h.waitForProbe(page, (p) => p.frame > 120);
    assert(page.consoleWarnings.length === 0, `console warnings: ${page.consoleWarnings.join(' | ')}`);
  } finally {
    await h.closePage(page);
  }
});

test('the play screen fills a 390x844 phone at its pixel ratio', async ({ browser, site }) => {
  const page = await h.openPage(browser, { view: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true } });
  try {
    await h.loadGame(page, site.url('/?seed=3'));
    await h.waitForProbe(page, (p) => p.sound && p.frame > 120);
    const size = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
    assert(size.join('x') === '1170x2532', `canvas ${size}`);
    mkdirSync(shotDir, { recursive: true });
    await page.screenshot({ path: join(shotDir, 'game-chromium.png') });
  } finally {
    await h.closePage(page);
  }
});

test('the loading bar shows while the data package downloads', async ({ browser, site }) => {
  const page = await h.openPage(browser);
  try {
    // The package held back: the bar is there, not a blank canvas.
    await page.setRequestInterception(true);
    const held = [];
    page.on('request', (request) => (/\.data(\?|$)/.test(request.url()) ? held.push(request) : request.continue()));
    await page.goto(site.url('/'), { waitUntil: 'load' });
    await page.waitForFunction(() => document.getElementById('status').textContent.length > 0, { timeout: 10000 });
    const shown = await page.evaluate(() => !document.getElementById('loading').hidden);
    assert(shown, 'no loading screen while the data downloads');
    for (const start = Date.now(); held.length === 0; await new Promise((done) => setTimeout(done, 50))) {
      assert(Date.now() - start < 10000, 'the data package was never asked for');
    }
    for (const request of held) request.continue();
    await page.waitForFunction(() => window.Module.tobbleFirstFrameMs > 0, { timeout: 60000 });
    assert(await page.evaluate(() => document.getElementById('loading').hidden), 'the loading screen stays');
  } finally {
    await h.closePage(page);
  }
});

test('a missing .data file or a broken .wasm shows a readable message', async ({ browser, site }) => {
  for (const [path, words] of [
    ['/nodata/', /could not be loaded/],
    ['/badwasm/', /could not be loaded/],
  ]) {
    const page = await h.openPage(browser);
    try {
      await page.goto(site.url(path), { waitUntil: 'load' });
      await page.waitForFunction(() => !document.getElementById('message').hidden, { timeout: 30000, polling: 50 });
      const text = await page.evaluate(() => document.getElementById('message').innerText);
      assert(words.test(text), `${path}: the message says '${text}'`);
      assert(await page.evaluate(() => document.getElementById('loading').hidden), `${path}: the loading bar stays up`);
    } finally {
      await h.closePage(page);
    }
  }
});

test('a browser without WebAssembly SIMD is told so and fetches nothing of the game', async ({ browser, site }) => {
  // Such a browser refuses every SIMD module; the page's probe is the only one it is asked about.
  const page = await h.openPage(browser, { beforeLoad: 'WebAssembly.validate = () => false;' });
  const fetched = [];
  page.on('request', (request) => fetched.push(new URL(request.url()).pathname));
  try {
    await page.goto(site.url('/'), { waitUntil: 'load' });
    await page.waitForFunction(() => !document.getElementById('message').hidden, { timeout: 30000, polling: 50 });
    const text = await page.evaluate(() => document.getElementById('message').innerText);
    assert(/too old to run the game/.test(text), `the message says '${text}'`);
    assert(await page.evaluate(() => document.getElementById('loading').hidden), 'the loading bar stays up');
    const game = fetched.filter((path) => /\/(tobble[^/]*\.(js|wasm|data)|sw\.js)$/.test(path));
    assert(game.length === 0, `the page fetched ${game.join(', ')}`);
  } finally {
    await h.closePage(page);
  }
});

// --- the installed app ------------------------------------------------------

// The width and height of a PNG file's first frame.
function pngSize(bytes) {
  assert(bytes.subarray(0, 8).equals(Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a])), 'not a PNG');
  return [bytes.readUInt32BE(16), bytes.readUInt32BE(20)];
}

test('the app installs: manifest, icons, home-screen tags, nothing missing for Chromium', async ({ browser, site }) => {
  // Chromium installs nothing from a private window: the browser's own profile.
  const page = await h.openPage(browser, { context: browser.defaultBrowserContext() });
  try {
    await h.loadGame(page, site.url('/'));
    await page.waitForFunction(() => window.Module.tobbleWorker === 'ready', { timeout: 30000, polling: 50 });
    const { installabilityErrors } = await page.cdp.send('Page.getInstallabilityErrors');
    assert(installabilityErrors.length === 0, `installability: ${JSON.stringify(installabilityErrors)}`);
    const head = await page.evaluate(() => ({
      manifest: document.querySelector('link[rel=manifest]').href,
      apple: document.querySelector('link[rel=apple-touch-icon]').href,
      capable: document.querySelector('meta[name=apple-mobile-web-app-capable]').content,
      title: document.querySelector('meta[name=apple-mobile-web-app-title]').content,
      theme: document.querySelector('meta[name=theme-color]').content,
    }));
    const manifest = await (await fetch(head.manifest)).json();
    assert(manifest.display === 'standalone' && manifest.orientation === 'portrait' && manifest.short_name === 'Tobble',
      `manifest ${JSON.stringify(manifest)}`);
    assert(manifest.theme_color === head.theme && /^#[0-9a-f]{6}$/.test(manifest.background_color), 'colours');
    assert(head.capable === 'yes' && head.title === 'Tobble', `home-screen tags ${JSON.stringify(head)}`);
    const icons = [...manifest.icons.map((i) => [i.src, i.sizes, i.purpose]), ['apple-touch-icon.png', '180x180', 'any']];
    assert(icons.some(([, , purpose]) => purpose === 'maskable'), 'no maskable icon');
    for (const [src, sizes] of icons) {
      const bytes = Buffer.from(await (await fetch(new URL(src, head.manifest))).arrayBuffer());
      assert(pngSize(bytes).join('x') === sizes, `${src} is ${pngSize(bytes).join('x')}, not ${sizes}`);
    }
    const apple = Buffer.from(await (await fetch(head.apple)).arrayBuffer());
    assert(pngSize(apple).join('x') === '180x180', 'the Apple touch icon');
    for (const icon of ['icon-192.png', 'icon-512.png']) {
      mkdirSync(shotDir, { recursive: true });
      writeFileSync(join(shotDir, icon), readFileSync(join(webDir, icon)));
    }
  } finally {
    await page.close();
  }
});

test('the server sends the smallest copy taken and keeps versioned files for good', async ({ site }) => {
  const cases = [
    // accepted, path, encoding sent, caching
    ['br, gzip', '/tobble.wasm?v=1', 'br', 'long'],
    ['gzip, deflate', '/tobble.wasm?v=1', 'gzip', 'long'],
    ['br;q=0, gzip', '/tobble.data?v=1', 'gzip', 'long'],
    ['identity', '/tobble.js?v=1', null, 'long'],
    ['br', '/', 'br', 'revalidate'],
    ['gzip', '/sw.js', 'gzip', 'revalidate'],
    ['br', '/icon-192.png', null, 'revalidate'],
  ];
  const file = (path) => readFileSync(join(webDir, path.replace(/\?.*$/, '').replace(/\/$/, '/index.html')));
  for (const [accepted, path, encoding, caching] of cases) {
    const response = await new Promise((done, fail) =>
      http.get(site.url(path), { headers: { 'accept-encoding': accepted } }, done).on('error', fail));
    const chunks = [];
    for await (const chunk of response) chunks.push(chunk);
    const body = Buffer.concat(chunks);
    const sent = response.headers['content-encoding'] || null;
    const where = `${path} (${accepted})`;
    assert(response.statusCode === 200 && sent === encoding, `${where}: ${response.statusCode}, sent ${sent}`);
    const plain = sent === 'br' ? brotliDecompressSync(body) : sent === 'gzip' ? gunzipSync(body) : body;
    assert(plain.equals(file(path)), `${where}: the body is not the file`);
    assert(Number(response.headers['content-length']) === body.length, `${where}: length`);
    assert(/accept-encoding/i.test(response.headers.vary || ''), `${where}: no Vary`);
    const cache = response.headers['cache-control'];
    assert(caching === 'long' ? /max-age=31536000/.test(cache) && /immutable/.test(cache) : cache === 'no-cache',
      `${where}: Cache-Control ${cache}`);
    const again = await new Promise((done, fail) =>
      http.get(site.url(path), { headers: { 'accept-encoding': accepted, 'if-none-match': response.headers.etag } }, done)
        .on('error', fail));
    again.resume();
    assert(again.statusCode === 304, `${where}: a known ETag gave ${again.statusCode}`);
  }
  for (const path of ['/../package.json', '/%2e%2e/%2e%2e/etc/passwd']) {
    const response = await new Promise((done, fail) => http.get(site.url(path), done).on('error', fail));
    response.resume();
    assert(response.statusCode === 403 || response.statusCode === 404, `${path}: ${response.statusCode}`);
  }
});

test('with the network off a reload plays from the service worker', async ({ browser, site }) => {
  const page = await h.openPage(browser);
  try {
    await h.loadGame(page, site.url('/?seed=3'));
    await page.waitForFunction(() => window.Module.tobbleWorker === 'ready' && navigator.serviceWorker.controller,
      { timeout: 30000, polling: 50 });
    await page.setOfflineMode(true);
    const loads = [];
    for (let i = 0; i < 3; ++i) {
      await page.reload({ waitUntil: 'load' });
      await page.waitForFunction(() => window.Module && window.Module.tobbleFirstFrameMs > 0, { timeout: 60000, polling: 20 });
      loads.push(Math.round(await page.evaluate(() => window.Module.tobbleFirstFrameMs)));
    }
    const before = await h.waitForProbe(page, playing);
    await h.tap(page, await h.canvasCentre(page));
    const after = await h.waitForProbe(page, (p) => p.hopFrame > before.frame);
    assert(after.hopFrame > before.frame, 'no hop offline');
    assert(page.pageErrors.length === 0, `page errors: ${page.pageErrors}`);
    loads.sort((a, b) => a - b);
    figures.workerLoads = loads;
    assert(loads[1] <= 300 * kHeadroom, `from the cache the first frame took ${loads[1]} ms`);
  } finally {
    await h.closePage(page);
  }
});

test('a new version waits, is announced once after a run ends, and starts on the next visit', async ({ browser }) => {
  // A deployment of its own, so that it can change under the page.
  const folder = mkdtempSync(join(tmpdir(), 'tobble-deploy-'));
  cpSync(webDir, folder, { recursive: true });
  const deployed = await h.startSite(folder);
  const page = await h.openPage(browser, { view: h.kDesktop });
  try {
    await h.loadGame(page, deployed.url(`/?seed=${kSeed}&step=fixed&frames=1`));
    await page.waitForFunction(() => window.Module.tobbleWorker === 'ready' && navigator.serviceWorker.controller,
      { timeout: 30000, polling: 50 });
    // The next version: the same files under another stamp.
    const old = /const kVersion = '([0-9a-f]+)'/.exec(readFileSync(join(folder, 'sw.js'), 'utf8'))[1];
    const next = old.split('').reverse().join('');
    for (const name of ['sw.js', 'index.html']) {
      writeFileSync(join(folder, name), readFileSync(join(folder, name), 'utf8').split(old).join(next));
      rmSync(join(folder, name + '.br'), { force: true });
      rmSync(join(folder, name + '.gz'), { force: true });
    }
    await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
    await page.waitForFunction(() => window.Module.tobbleUpdateReady, { timeout: 30000, polling: 50 });
    assert((await page.evaluate(() => window.Module.tobbleUpdateNotices | 0)) === 0, 'announced during the run');
    // Two runs to their end: one notice, after the first.
    await h.replayTaps(page, { frames: kSeconds * 60, tapEvery: kTapEvery });
    const notice = await page.evaluate(() => ({
      count: window.Module.tobbleUpdateNotices | 0,
      shown: !document.getElementById('notice').hidden,
      text: document.getElementById('notice').textContent,
    }));
    assert(notice.count === 1 && notice.shown && /new version/.test(notice.text), `after the run: ${JSON.stringify(notice)}`);
    await h.replayTaps(page, { frames: 2 * kSeconds * 60, tapEvery: kTapEvery, startFrame: kSeconds * 60, newGames: true });
    const r = await h.report(page);
    assert(r.runs >= 2, `only ${r.runs} runs`);
    assert((await page.evaluate(() => window.Module.tobbleUpdateNotices | 0)) === 1, 'announced again');
    // The next start takes it, and only it is kept.
    // The old page takes the waiting version and loads itself again, so the
    // wait must live through a second load it did not start itself.
    await page.reload({ waitUntil: 'load' });
    await h.waitAcrossLoads(page,
      (v) => window.Module && window.Module.tobbleFirstFrameMs > 0 && [...document.scripts].some((s) => s.src.endsWith('v=' + v)),
      next, 60000);
    const caches = await page.evaluate(() => caches.keys());
    assert(caches.join() === `tobble-${next}`, `caches ${caches}`);
  } finally {
    await h.closePage(page);
    await deployed.close();
    rmSync(folder, { recursive: true, force: true });
  }
});

// Network profiles of the throttled loads: bytes per second down, round trip in ms.
const kProfiles = {
  'Fast 3G': { down: 1.6e6 / 8, latency: 150, goalMs: 6000 },
  '9 Mbit/s': { down: 9e6 / 8, latency: 60, goalMs: 2000 },
};

test('throttled loads: first frame, loading bar and bytes on slow networks', async ({ browser, site }) => {
  figures.throttled = {};
  for (const [name, profile] of Object.entries(kProfiles)) {
    const page = await h.openPage(browser, {
      // When the bar first moves, seen from the page.
      beforeLoad: () => {
        const look = () => {
          const bar = document.querySelector('#bar > div');
          if (bar && parseFloat(bar.style.width) > 0) window.tobbleBarMovedMs = performance.now();
          else requestAnimationFrame(look);
        };
        requestAnimationFrame(look);
      },
    });
    try {
      await page.cdp.send('Network.enable');
      await page.cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
      await page.cdp.send('Network.emulateNetworkConditions', {
        offline: false, latency: profile.latency, downloadThroughput: profile.down, uploadThroughput: profile.down,
      });
      let bytes = 0;
      page.cdp.on('Network.loadingFinished', (event) => { bytes += event.encodedDataLength; });
      const ms = await h.loadGame(page, site.url('/'), 120000);
      const barMs = await page.evaluate(() => window.tobbleBarMovedMs);
      figures.throttled[name] = { firstFrameMs: Math.round(ms), barMovedMs: Math.round(barMs), bytes, goalMs: profile.goalMs };
    } finally {
      await h.closePage(page);
    }
  }
  // Judged with room for a loaded machine (the figures print beside their goals).
  for (const [name, f] of Object.entries(figures.throttled)) {
    assert(f.firstFrameMs <= f.goalMs * kHeadroom, `${name}: first frame ${f.firstFrameMs} ms, goal ${f.goalMs}`);
    assert(f.bytes <= kPageBytesGoal * 1.1, `${name}: ${f.bytes} bytes`);
  }
  assert(figures.throttled['Fast 3G'].barMovedMs <= 500 * kHeadroom, 'the loading bar stood still');
});

// --- the picture ------------------------------------------------------------

test('the play screen matches the native headless picture of the same seed', async ({ browser, site }) => {
  const nativePng = join(outDir, 'native-seed3.png');
  nativeRun(['--seconds', '3', '--seed', '3', '--screenshot', nativePng]);
  const page = await h.openPage(browser, { view: h.kDesktop });
  try {
    await h.loadGame(page, site.url('/?seed=3&step=fixed&frames=180'));
    await page.waitForFunction(() => window.tobbleReport().frames === 180, { polling: 50, timeout: 60000 });
    // The paused page's last frame, once the compositor has shown it.
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
    const webPng = join(outDir, 'web-seed3.png');
    await page.screenshot({ path: webPng, clip: { x: 0, y: 0, width: 480, height: 800 } });
    // Compared in the page, at a quarter of the size, as the native golden tests compare.
    const result = await page.evaluate(
      async (a, b) => {
        const load = (data) =>
          new Promise((done, fail) => {
            const image = new Image();
            image.onload = () => done(image);
            image.onerror = fail;
            image.src = 'data:image/png;base64,' + data;
          });
        const shrink = (image) => {
          const c = document.createElement('canvas');
          c.width = 120;
          c.height = 200;
          const g = c.getContext('2d');
          g.imageSmoothingQuality = 'high';
          g.drawImage(image, 0, 0, 120, 200);
          return g.getImageData(0, 0, 120, 200).data;
        };
        const [x, y] = [await load(a), await load(b)];
        const p = shrink(x), q = shrink(y);
        let worst = 0, off = 0;
        for (let i = 0; i < p.length; i += 4) {
          const d = Math.max(Math.abs(p[i] - q[i]), Math.abs(p[i + 1] - q[i + 1]), Math.abs(p[i + 2] - q[i + 2]));
          worst = Math.max(worst, d);
          if (d > 24) ++off;
        }
        return { size: [x.width, x.height, y.width, y.height], worst, off, pixels: p.length / 4 };
      },
      readFileSync(nativePng).toString('base64'),
      readFileSync(webPng).toString('base64'));
    assert(result.size.join() === '480,800,480,800', `sizes ${result.size}`);
    // A few blocks may differ where the two rasterisers round an edge differently.
    assert(result.off <= result.pixels * 0.01, `${result.off} of ${result.pixels} blocks differ (worst ${result.worst})`);
  } finally {
    await h.closePage(page);
  }
});

// --- touch ------------------------------------------------------------------

// The play screen is up (past the splash) and the ball rests on its floor.
const playing = (p) => p.state === 0 && !p.dialog && p.frame > 200 && p.ballY > 0;

// --- screen shapes and languages ---------------------------------------------

// Rectangles [x, y, w, h] of the report's layout.
const within = (r, box) => r[0] >= box[0] - 0.5 && r[1] >= box[1] - 0.5 &&
  r[0] + r[2] <= box[0] + box[2] + 0.5 && r[1] + r[3] <= box[1] + box[3] + 0.5;
const overlaps = (a, b) => a[0] + 0.5 < b[0] + b[2] && b[0] + 0.5 < a[0] + a[2] &&
  a[1] + 0.5 < b[1] + b[3] && b[1] + 0.5 < a[1] + a[3];
function assertApart(named, what) {
  const names = Object.keys(named);
  for (let i = 0; i < names.length; ++i) {
    for (let j = i + 1; j < names.length; ++j) {
      assert(!overlaps(named[names[i]], named[names[j]]),
        `${what}: ${names[i]} ${named[names[i]]} overlaps ${names[j]} ${named[names[j]]}`);
    }
  }
}
// A notch of 47 and a home indicator of 34 CSS pixels, as the page's env() would give them.
const notched = () => {
  document.addEventListener('DOMContentLoaded', () => {
    const style = document.createElement('style');
    style.textContent = '#safe-area { padding: 47px 0 34px 0 !important; }';
    document.head.appendChild(style);
  });
};

test('on a notched phone at pixel ratios 1, 2 and 3 the HUD keeps to the safe area and the dialog to its panel', async ({ browser, site }) => {
  for (const ratio of [1, 2, 3]) {
    const view = { width: 390, height: 844, deviceScaleFactor: ratio, isMobile: true, hasTouch: true };
    const page = await h.openPage(browser, { view, beforeLoad: notched });
    try {
      await h.loadGame(page, site.url('/?seed=3'));
      await h.waitForProbe(page, playing);
      const report = await h.report(page);
      const safe = [0, 47 * ratio, 390 * ratio, (844 - 47 - 34) * ratio];
      const hud = report.layout.hud;
      assert(['score', 'best', 'pause', 'sound', 'back'].every((name) => hud[name]), `ratio ${ratio}: HUD ${JSON.stringify(hud)}`);
      for (const [name, r] of Object.entries(hud)) assert(within(r, safe), `ratio ${ratio}: ${name} ${r} outside ${safe}`);
      assertApart(hud, `ratio ${ratio}`);
      // The field keeps the whole width: the same design units at every ratio.
      assert(Math.abs(hud.back[2] / ratio - 45.5) < 1, `ratio ${ratio}: the back button is ${hud.back[2] / ratio} wide`);

      // Taps at the centre until the run ends; then the dialog, popped in.
      const centre = await h.canvasCentre(page);
      for (let i = 0; i < 120 && !(await h.probe(page)).dialog; ++i) {
        await h.tap(page, centre);
        await new Promise((done) => setTimeout(done, 120));
      }
      await h.waitForProbe(page, (p) => p.dialog);
      await new Promise((done) => setTimeout(done, 1200));
      const end = await h.report(page);
      const panel = end.layout.dialogPanel;
      assert(panel && within(panel, safe), `ratio ${ratio}: panel ${panel}`);
      const { text, ok, cancel } = end.layout.dialog;
      for (const [name, r] of Object.entries(end.layout.dialog)) assert(within(r, panel), `ratio ${ratio}: ${name} ${r} outside the panel ${panel}`);
      assertApart({ text, ok, cancel }, `ratio ${ratio} dialog`);
    } finally {
      await h.closePage(page);
    }
  }
});

test('a phone turned sideways pauses the run and says to turn it upright; turned back it waits for resume', async ({ browser, site }) => {
  const upright = { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
  for (const [lang, words] of [['en', /upright/], ['vi', /xoay dọc/], ['id', /tegak/]]) {
    const page = await h.openPage(browser, { view: upright });
    try {
      await h.loadGame(page, site.url(`/?seed=3&lang=${lang}`));
      await h.waitForProbe(page, playing);
      await page.setViewport({ ...upright, width: 844, height: 390 });
      const turned = await h.waitForProbe(page, (p) => p.state === 2);
      const hint = await page.evaluate(() => {
        const el = document.getElementById('upright');
        return { hidden: el.hidden, text: el.textContent };
      });
      assert(!hint.hidden && words.test(hint.text), `${lang}: the hint says '${hint.text}' (hidden ${hint.hidden})`);
      const size = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
      assert(size.join() === '1688,780', `${lang}: the canvas is ${size} turned`);
      // The field whole at full height, in the middle.
      const landscape = (await h.report(page)).layout.hud;
      assert(landscape.back[1] >= 0 && landscape.back[0] + landscape.back[2] < 844 + 234, `${lang}: ${JSON.stringify(landscape)}`);
      await page.screenshot({ path: join(outDir, `upright-hint-${lang}.png`) });

      await page.setViewport(upright);
      const back = await h.waitForProbe(page, (p) => p.frame > turned.frame + 30);
      assert(back.state === 2, `${lang}: turned back the run is in state ${back.state}`);
      assert(await page.evaluate(() => document.getElementById('upright').hidden), `${lang}: the hint stays up`);
    } finally {
      await h.closePage(page);
    }
  }
});

// The characters a TrueType font maps, from its cmap's Unicode subtable (format 4 or 12).
function mappedCharacters(font) {
  const view = new DataView(font.buffer, font.byteOffset, font.byteLength);
  const tables = view.getUint16(4);
  let cmap = -1;
  for (let i = 0; i < tables; ++i) {
    const at = 12 + 16 * i;
    if (String.fromCharCode(...font.subarray(at, at + 4)) === 'cmap') cmap = view.getUint32(at + 8);
  }
  const mapped = new Set();
  if (cmap < 0) return mapped;
  for (let i = 0, n = view.getUint16(cmap + 2); i < n; ++i) {
    const sub = cmap + view.getUint32(cmap + 4 + 8 * i + 4);
    const format = view.getUint16(sub);
    if (format === 4) {
      const segments = view.getUint16(sub + 6) / 2;
      const ends = sub + 14, starts = ends + 2 * segments + 2, deltas = starts + 2 * segments, offsets = deltas + 2 * segments;
      for (let k = 0; k < segments; ++k) {
        const end = view.getUint16(ends + 2 * k), start = view.getUint16(starts + 2 * k);
        const delta = view.getUint16(deltas + 2 * k), offset = view.getUint16(offsets + 2 * k);
        for (let c = start; c <= end && c !== 0xffff; ++c) {
          const glyph = offset === 0 ? (c + delta) & 0xffff
            : view.getUint16(offsets + 2 * k + offset + 2 * (c - start)) && (view.getUint16(offsets + 2 * k + offset + 2 * (c - start)) + delta) & 0xffff;
          if (glyph) mapped.add(c);
        }
      }
    } else if (format === 12) {
      for (let g = 0, groups = view.getUint32(sub + 12); g < groups; ++g) {
        const at = sub + 16 + 12 * g;
        for (let c = view.getUint32(at); c <= view.getUint32(at + 4); ++c) mapped.add(c);
      }
    }
  }
  return mapped;
}

test('the page\'s font has every letter of the game\'s three languages', async ({ browser, site }) => {
  const page = await h.openPage(browser);
  try {
    await h.loadGame(page, site.url('/?seed=3&lang=vi'));
    // The font the labels open, as the page's file system holds it.
    const font = Buffer.from(await page.evaluate(() =>
      Array.from(window.Module.FS.readFile('/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf'))));
    const mapped = mappedCharacters(font);
    assert(mapped.has(0x41) && mapped.size > 200, `the font maps only ${mapped.size} characters`);
    for (const name of ['Localized_en', 'Localized_vi', 'Localized_indo']) {
      const text = readFileSync(join(root, 'assets', 'common', name), 'utf8');
      const missing = [...new Set(text)].filter((c) => c.codePointAt(0) >= 0x20 && !mapped.has(c.codePointAt(0)));
      assert(missing.length === 0, `${name}: the page's font lacks ${missing.join(' ')}`);
    }
  } finally {
    await h.closePage(page);
  }
});

test('the game speaks the first of the browser\'s languages it has, unless the address says otherwise', async ({ browser, site }) => {
  // The page's own source, since a function's closure does not travel to the page.
  const prefer = (list) => `Object.defineProperty(navigator, 'languages', { get: () => ${JSON.stringify(list)} });`;
  const cases = [
    [['fr-FR', 'vi-VN', 'en'], '/?seed=3', 'vi'],
    [['in-ID'], '/?seed=3', 'id'],
    [['de'], '/?seed=3', 'en'],
    [['vi-VN'], '/?seed=3&lang=id', 'id'],
  ];
  for (const [languages, path, expected] of cases) {
    const page = await h.openPage(browser, { view: h.kDesktop, beforeLoad: prefer(languages) });
    try {
      await h.loadGame(page, site.url(path));
      const code = await page.evaluate(() => window.Module.UTF8ToString(window.Module._tobble_language()));
      assert(code === expected, `${languages} ${path}: ${code}, not ${expected}`);
    } finally {
      await h.closePage(page);
    }
  }
});

test('after a quit the report stays readable and equals the native one for the same seed and taps', async ({ browser, site }) => {
  // Two taps in the field, then the HUD's back button (the game quits), in window pixels.
  const taps = [[2.0, 240, 400], [2.3, 240, 400], [3.0, 440.8, 39.2]];
  const tapsFile = join(outDir, 'quit-taps.txt');
  writeFileSync(tapsFile, taps.map((t) => t.join(' ')).join('\n') + '\n');
  const nativeLine = nativeRun(['--seconds', '4', '--seed', '5', '--taps', tapsFile, '--report']).trim().split('\n').pop();
  const native = JSON.parse(nativeLine);
  const page = await h.openPage(browser, { view: h.kDesktop });
  try {
    await h.loadGame(page, site.url('/?seed=5&step=fixed&frames=1'));
    const interval = 1.0 / 60;
    let now = interval;
    let next = 0;
    for (let k = 1; k < 4 * 60; ++k) {
      if (next < taps.length && taps[next][0] <= now + 1e-6) {
        await h.tap(page, await h.canvasToPage(page, [taps[next][1], taps[next][2]]));
        while (next < taps.length && taps[next][0] <= now + 1e-6) ++next;
      }
      if (!(await page.evaluate(() => window.Module._tobble_step(1)))) break;
      now += interval;
    }
    await page.waitForFunction(() => !document.getElementById('message').hidden, { timeout: 10000 });
    const web = await h.report(page);
    assert(web !== null, 'the report is null after the quit');
    const keys = ['frames', 'runs', 'score', 'best', 'state', 'dialog', 'layout'];
    for (const key of keys) {
      assert(JSON.stringify(web[key]) === JSON.stringify(native[key]), `${key}: web ${JSON.stringify(web[key])} vs native ${JSON.stringify(native[key])}`);
    }
  } finally {
    await h.closePage(page);
  }
});

// --- replays ------------------------------------------------------------------

// The fields a replay must give as its original did (the layout follows the
// page's own shape, and the draw figures the replay's badge).
const kReplayKeys = ['frames', 'runs', 'score', 'best', 'state', 'dialog', 'replay'];
function sameRun(a, b, what) {
  for (const key of kReplayKeys) {
    assert(JSON.stringify(a[key]) === JSON.stringify(b[key]), `${what}: ${key}: ${JSON.stringify(a[key])} vs ${JSON.stringify(b[key])}`);
  }
}
// The frames a code's run took in its session: its start step and its length.
function framesOf(code) {
  const bytes = Buffer.from(code.replace(/-/g, '+').replace(/_/g, '/'), 'base64');
  let at = 16;
  const varint = () => {
    let value = 0;
    for (let shift = 0; ; shift += 7) {
      const byte = bytes[at++];
      value += (byte & 0x7f) * 2 ** shift;
      if (!(byte & 0x80)) return value;
    }
  };
  return varint() + varint();
}

test('fifty runs recorded natively play the same in the browser, and one recorded there plays the same natively', async ({ browser, site }) => {
  const lengths = [];
  for (let i = 1; i <= 50; ++i) {
    const seconds = 2 + (i % 25) * 1.5;
    const beat = (0.2 + ((i * 7) % 40) / 100).toFixed(2);
    const original = JSON.parse(nativeRun(['--seed', String(i), '--seconds', String(seconds), '--tap-every', beat, '--report']).trim().split('\n').pop());
    const page = await h.openPage(browser, { view: h.kDesktop });
    try {
      await h.loadGame(page, site.url(`/?step=fixed&frames=1#replay=${original.replay}`));
      const frames = framesOf(original.replay);
      if (frames > 1) assert(await page.evaluate((n) => window.Module._tobble_step(n), frames - 1), 'the page would not step');
      sameRun(await h.report(page), original, `run ${i} (${seconds} s, a tap every ${beat} s)`);
      lengths.push(original.replay.length);
    } finally {
      await h.closePage(page);
    }
  }
  figures.replayCodeCharacters = `${Math.min(...lengths)} to ${Math.max(...lengths)}`;

  const page = await h.openPage(browser, { view: h.kDesktop });
  try {
    await h.loadGame(page, site.url(`/?seed=${kSeed}&step=fixed&frames=1`));
    await h.replayTaps(page, { frames: kSeconds * 60, tapEvery: kTapEvery });
    const web = await h.report(page);
    const native = JSON.parse(nativeRun(['--replay', web.replay, '--report']).trim().split('\n').pop());
    sameRun(native, web, 'the browser\'s run played natively');
  } finally {
    await h.closePage(page);
  }
});

test('a damaged replay link plays nothing and says so; #daily plays the board of the day', async ({ browser, site }) => {
  const page = await h.openPage(browser, { view: h.kDesktop });
  try {
    await h.loadGame(page, site.url('/?step=fixed&frames=1#replay=AQAOMwcAAAAAAPBDAABIRGbzAwcGKioqKioqphfaDg'));
    await page.waitForFunction(() => !document.getElementById('notice').hidden, { timeout: 10000 });
    const notice = await page.evaluate(() => document.getElementById('notice').textContent);
    assert(/damaged/.test(notice), `the notice says: ${notice}`);
    const state = await page.evaluate(() => JSON.parse(window.Module.UTF8ToString(window.Module._tobble_replay_state())));
    assert(!state.playing, 'a damaged code was played');
  } finally {
    await h.closePage(page);
  }
  const daily = await h.openPage(browser, { view: h.kDesktop });
  try {
    await h.loadGame(daily, site.url('/?step=fixed&frames=1#daily'));
    // Past the splash, into the first run.
    await daily.evaluate(() => window.Module._tobble_step(240));
    const code = (await h.report(daily)).replay;
    // The flags byte says a board of the day; its state is the date's seed.
    const bytes = Buffer.from(code.replace(/-/g, '+').replace(/_/g, '/'), 'base64');
    assert(bytes[1] & 1, `not a board of the day: ${code}`);
    const now = new Date();
    const day = now.getUTCFullYear() * 10000 + (now.getUTCMonth() + 1) * 100 + now.getUTCDate();
    assert(bytes.readUInt32LE(4) === day, `the board is of ${bytes.readUInt32LE(4)}, not ${day}`);
    await daily.screenshot({ path: join(outDir, 'daily.png') });
  } finally {
    await h.closePage(daily);
  }
});

test('a replay link shows its taps, then offers its board with the score to beat', async ({ browser, site }) => {
  const original = JSON.parse(nativeRun(['--seed', '3', '--seconds', '20', '--autoplay', '--report']).trim().split('\n').pop());
  const page = await h.openPage(browser, { view: h.kDesktop });
  try {
    await h.loadGame(page, site.url(`/?step=fixed&frames=1#replay=${original.replay}`));
    await page.evaluate(() => window.Module._tobble_step(560));
    await page.screenshot({ path: join(outDir, 'replay.png') });
    await page.evaluate(() => window.Module._tobble_resume());
    await page.waitForFunction(() => !document.getElementById('board').hidden, { timeout: 60000 });
    const text = await page.evaluate(() => document.getElementById('board').textContent);
    assert(text.includes('Play this board'), `the board offer says: ${text}`);
    await page.screenshot({ path: join(outDir, 'replay-over.png') });
    await page.click('#board button');
    const state = await page.evaluate(() => JSON.parse(window.Module.UTF8ToString(window.Module._tobble_replay_state())));
    assert(!state.playing && !state.over, `after Play this board: ${JSON.stringify(state)}`);
    // The board is the player's to play: the end dialog is gone and a tap hops.
    const before = await h.waitForProbe(page, (p) => !p.dialog && p.state === 0);
    await h.tap(page, await h.canvasCentre(page));
    await h.waitForProbe(page, (p) => p.hopFrame > before.frame, 10000);
  } finally {
    await h.closePage(page);
  }
});

test('a touch at the centre makes the ball hop on the frame it arrives', async ({ browser, site }) => {
  const page = await h.openPage(browser);
  try {
    await h.loadGame(page, site.url('/?seed=5'));
    const rest = (await h.waitForProbe(page, playing)).ballY;
    const centre = await h.canvasCentre(page);
    // Mouse events the browser would make up from a touch would count it twice.
    await page.evaluate(() => {
      window.tobbleMice = 0;
      document.getElementById('canvas').addEventListener('mousedown', () => ++window.tobbleMice, true);
    });
    for (let i = 0; i < 3; ++i) {
      await h.tap(page, centre);
      const arrived = await page.evaluate(() => window.Module.tobbleTouchFrame);
      const after = await h.waitForProbe(page, (p) => p.frame >= arrived + 3);
      assert(after.hopFrame === arrived + 1, `touch ${i} arrived after frame ${arrived}, the hop began at ${after.hopFrame}`);
      // Back on the floor before the next touch, so the landing is not taken for a hop.
      const landed = await h.waitForProbe(page, (p) => p.frame > after.frame + 20 && p.ballY === rest);
      await h.waitForProbe(page, (p) => p.frame > landed.frame + 5 && p.ballY === rest);
    }
    assert((await page.evaluate(() => window.tobbleMice)) === 0, 'the touches came as mouse events too');
  } finally {
    await h.closePage(page);
  }
});

test('many fingers, touches outside the canvas and a resize leave the game playing', async ({ browser, site }) => {
  // Landscape: the canvas fills the screen; the game stands its portrait field in the middle.
  const page = await h.openPage(browser, { view: { ...h.kPhone, width: 640, height: 360 } });
  try {
    await h.loadGame(page, site.url('/?seed=9'));
    const box = await page.evaluate(() => {
      const b = document.getElementById('canvas').getBoundingClientRect();
      return [b.left, b.top, b.width, b.height];
    });
    assert(box.join() === '0,0,640,360', `landscape box ${box}`);
    const [cx, cy] = await h.canvasCentre(page);
    await h.touch(page, [[cx, cy], [cx - 40, cy + 30], [cx + 40, cy - 30], [cx, cy + 60], [cx + 10, cy - 80]]);
    await h.touch(page, [[5, 5], [635, 355]]);
    // A finger that starts on the game and slides off it.
    await page.cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: cx, y: cy, id: 1 }] });
    await page.cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x: 2, y: 2, id: 1 }] });
    await page.cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    const before = await h.probe(page);
    await page.setViewport({ ...h.kPhone, width: 300, height: 700 });
    const after = await h.waitForProbe(page, (p) => p.frame > before.frame + 30);
    const size = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
    assert(size[0] === 600 && size[1] === 1400, `after the resize the canvas is ${size}`);
    assert(after.state >= 0 && after.state <= 2, `state ${after.state}`);
    await h.tap(page, await h.canvasCentre(page));
    await h.waitForProbe(page, (p) => p.frame > after.frame + 10);
    assert(page.pageErrors.length === 0, `page errors: ${page.pageErrors}`);
  } finally {
    await h.closePage(page);
  }
});

test('the mouse plays on a desktop browser', async ({ browser, site }) => {
  const page = await h.openPage(browser, { view: { ...h.kDesktop, hasTouch: false } });
  try {
    await h.loadGame(page, site.url('/?seed=5'));
    const before = await h.waitForProbe(page, playing);
    const [x, y] = await h.canvasCentre(page);
    await page.mouse.click(x, y);
    const after = await h.waitForProbe(page, (p) => p.frame > before.frame + 10);
    assert(after.hopFrame > before.frame, `no hop after a click: ${JSON.stringify(after)}`);
  } finally {
    await h.closePage(page);
  }
});

test('a hidden page pauses the game, which draws again when shown', async ({ browser, site }) => {
  const context = await browser.createBrowserContext();
  const page = await h.openPage(browser, { view: h.kDesktop, context });
  try {
    await h.loadGame(page, site.url('/?seed=4'));
    await h.waitForProbe(page, playing);
    // Another tab in front: the game's page is hidden, as when a phone switches apps.
    const other = await context.newPage();
    await other.bringToFront();
    await page.waitForFunction(() => document.hidden, { timeout: 5000 });
    const hidden = await h.probe(page);
    await page.bringToFront();
    const back = await h.waitForProbe(page, (p) => p.frame > hidden.frame + 30);
    assert(back.state === 2, `state ${back.state} after coming back (the pause screen is 2)`);
    const r = await h.report(page);
    assert(r.draws > 0 && r.quads > 0, `nothing drawn after coming back: ${JSON.stringify(r)}`);
    assert(page.pageErrors.length === 0, `page errors: ${page.pageErrors}`);
  } finally {
    await context.close();
  }
});

// --- a whole run ------------------------------------------------------------

test('a scripted run ends in the dialog, New Game starts anew, a reload keeps the best', async ({ browser, site }) => {
  const nativeLine = nativeRun(['--seconds', String(kSeconds), '--tap-every', String(kTapEvery), '--seed', String(kSeed), '--report'])
    .trim()
    .split('\n')
    .pop();
  const native = JSON.parse(nativeLine);
  const context = await browser.createBrowserContext();
  // The game's dialogs are its own: the browser's blocking boxes are never used.
  const page = await h.openPage(browser, {
    view: h.kDesktop,
    context,
    beforeLoad: () => {
      window.tobbleBlockingBoxes = 0;
      window.alert = window.confirm = window.prompt = () => ++window.tobbleBlockingBoxes;
    },
  });
  try {
    await h.loadGame(page, site.url(`/?seed=${kSeed}&step=fixed&frames=1`));
    await h.replayTaps(page, { frames: kSeconds * 60, tapEvery: kTapEvery });
    const web = await h.report(page);
    assert((await page.evaluate(() => window.tobbleBlockingBoxes)) === 0, 'a blocking browser box was shown');
    figures.replay = { native, web };
    assert(web.frames === native.frames, `frames ${web.frames} vs ${native.frames}`);
    assert(web.runs >= 1 && web.state !== 0 && web.dialog.length > 0, `no dialog at the end: ${JSON.stringify(web)}`);
    assert(web.best > 0, `the run scored nothing: ${JSON.stringify(web)}`);
    // The same game as the desktop's, frame for frame.
    assert(web.runs === native.runs && web.best === native.best && web.dialog === native.dialog,
      `web ${JSON.stringify(web)} vs native ${nativeLine}`);

    await page.evaluate(() => window.Module._tobble_resume());
    const shown = await h.waitForProbe(page, (p) => p.dialog && p.ok);
    await h.tap(page, await h.canvasToPage(page, shown.ok));
    const fresh = await h.waitForProbe(page, (p) => !p.dialog && p.state === 0);
    assert((await h.report(page)).score === 0, 'New Game kept the score');
    assert(fresh.state === 0, 'New Game did not start a run');

    await h.waitForSyncs(page, 1);
    await page.reload({ waitUntil: 'load' });
    await page.waitForFunction(() => window.Module && window.Module.tobbleFirstFrameMs > 0, { timeout: 60000 });
    const again = await h.report(page);
    assert(again.best === web.best, `after a reload the best is ${again.best}, was ${web.best}`);
  } finally {
    await page.close();
    await context.close();
  }
});

test('the sound switch persists across a reload', async ({ browser, site }) => {
  const context = await browser.createBrowserContext();
  const page = await h.openPage(browser, { context });
  try {
    await h.loadGame(page, site.url('/?seed=2'));
    const before = await h.waitForProbe(page, (p) => p.sound && playing(p));
    await h.tap(page, await h.canvasToPage(page, before.sound));
    const toggled = await h.waitForProbe(page, (p) => p.musicOn !== before.musicOn);
    await h.waitForSyncs(page, 1);
    await page.reload({ waitUntil: 'load' });
    await page.waitForFunction(() => window.Module && window.Module.tobbleFirstFrameMs > 0, { timeout: 60000 });
    const after = await h.waitForProbe(page, (p) => p.frame > 5);
    assert(after.musicOn === toggled.musicOn, `the switch came back ${after.musicOn}`);
  } finally {
    await page.close();
    await context.close();
  }
});

test('refused storage: the game plays and says once that it cannot keep the score', async ({ browser, site }) => {
  const page = await h.openPage(browser, {
    beforeLoad: () => Object.defineProperty(window, 'indexedDB', { get: () => undefined }),
  });
  try {
    await h.loadGame(page, site.url('/'));
    const p = await h.waitForProbe(page, (q) => q.frame > 60);
    assert(p.storage === false, 'the page believes it has storage');
    await h.tap(page, await h.canvasCentre(page));
    await h.waitForProbe(page, (q) => q.frame > p.frame + 30);
    const notices = page.consoleLines.filter((line) => /will not be kept/.test(line));
    assert(notices.length === 1, `the notice came ${notices.length} times`);
    assert(page.pageErrors.length === 0, `page errors: ${page.pageErrors}`);
  } finally {
    await h.closePage(page);
  }
});

// --- sound, address, share, back --------------------------------------------

test('sound starts on the first touch, and a browser without audio still plays', async ({ browser, site }) => {
  // Audio locked until a gesture, as a phone's browser keeps it (a headless
  // one may not: the lock is made sure of here).
  const page = await h.openPage(browser, {
    beforeLoad: () => {
      const Real = window.AudioContext;
      window.AudioContext = function (options) {
        const context = new Real(options);
        context.suspend();
        return context;
      };
      window.AudioContext.prototype = Real.prototype;
    },
  });
  try {
    await h.loadGame(page, site.url('/'));
    await page.waitForFunction(() => window.Module.SDL2 && window.Module.SDL2.audioContext, { timeout: 10000 });
    await new Promise((done) => setTimeout(done, 300));
    const before = await page.evaluate(() => window.Module.SDL2.audioContext.state);
    assert(before === 'suspended', `audio before a touch: ${before}`);
    await h.tap(page, await h.canvasCentre(page));
    await page.waitForFunction(() => window.Module.SDL2.audioContext.state === 'running', { timeout: 10000 });
  } finally {
    await h.closePage(page);
  }
  const mute = await h.openPage(browser, {
    beforeLoad: () => {
      delete window.AudioContext;
      delete window.webkitAudioContext;
    },
  });
  try {
    await h.loadGame(mute, site.url('/'));
    await h.tap(mute, await h.canvasCentre(mute));
    await h.waitForProbe(mute, (p) => p.frame > 60);
    assert(mute.pageErrors.length === 0, `page errors: ${mute.pageErrors}`);
  } finally {
    await h.closePage(mute);
  }
});

test('sound stopped while the phone was locked comes back when the page shows again', async ({ browser, site }) => {
  const context = await browser.createBrowserContext();
  const page = await h.openPage(browser, { context });
  try {
    await h.loadGame(page, site.url('/'));
    await h.tap(page, await h.canvasCentre(page));
    await page.waitForFunction(() => window.Module.SDL2.audioContext.state === 'running', { timeout: 10000, polling: 50 });
    // Locking the phone: the page is hidden and the browser stops its sound.
    const other = await context.newPage();
    await other.bringToFront();
    await page.waitForFunction(() => document.hidden, { timeout: 5000 });
    await page.evaluate(() => window.Module.SDL2.audioContext.suspend());
    await page.bringToFront();
    await page.waitForFunction(() => window.Module.SDL2.audioContext.state === 'running', { timeout: 10000, polling: 50 });
    const before = await page.evaluate(() => window.Module.tobbleAudioBuffers | 0);
    await page.waitForFunction((n) => (window.Module.tobbleAudioBuffers | 0) > n + 4, { timeout: 10000, polling: 50 }, before);
  } finally {
    await context.close();
  }
});

test('a seed that is not a number is ignored with a log line', async ({ browser, site }) => {
  const page = await h.openPage(browser);
  try {
    await h.loadGame(page, site.url('/?seed=12abc'));
    await h.waitForProbe(page, (p) => p.frame > 30);
    assert(page.consoleLines.some((line) => /seed '12abc' is not a whole number/.test(line)), 'no log line');
  } finally {
    await h.closePage(page);
  }
});

test('share offers the screenshot as a download where the share sheet takes no files', async ({ browser, site }) => {
  const downloads = mkdtempSync(join(tmpdir(), 'tobble-downloads-'));
  const page = await h.openPage(browser, { view: h.kDesktop });
  try {
    const session = await browser.target().createCDPSession();
    await session.send('Browser.setDownloadBehavior', {
      behavior: 'allow',
      downloadPath: downloads,
      browserContextId: page.browserContext().id,
    });
    await h.loadGame(page, site.url(`/?seed=${kSeed}&step=fixed&frames=1`));
    await h.replayTaps(page, { frames: kSeconds * 60, tapEvery: kTapEvery });
    await page.evaluate(() => window.Module._tobble_resume());
    const shown = await h.waitForProbe(page, (p) => p.dialog && p.cancel);
    await h.tap(page, await h.canvasToPage(page, shown.cancel));
    // The game's notice shows for two seconds once the picture is saved: watched
    // from the tap on, since the replay below may take longer than that on a
    // loaded machine. Its failure is kept for the end.
    const noticed = h.waitForProbe(page, (p) => p.toast === 'Picture saved', 30000).then(() => null, (e) => e);
    await page.waitForFunction(() => window.Module.tobbleLastShare === 'download', { timeout: 10000 });
    // The link of the run shared (the one before the new run the share starts) goes with it.
    const url = await page.evaluate(() => window.Module.tobbleLastShareUrl);
    const code = (url.match(/#replay=([A-Za-z0-9_-]+)$/) || [])[1];
    assert(code, `the share's link is ${url}`);
    const shared = JSON.parse(nativeRun(['--replay', code, '--report']).trim().split('\n').pop());
    assert(shared.state === 1 && shared.runs === 1, `the shared link replays ${JSON.stringify(shared)}`);
    const start = Date.now();
    let files = [];
    while (Date.now() - start < 10000 && !(files = readdirSync(downloads)).some((f) => f.endsWith('.png'))) {
      await new Promise((done) => setTimeout(done, 100));
    }
    const png = files.find((f) => f.endsWith('.png'));
    assert(png, `nothing downloaded: ${files}`);
    // The whole canvas, and the game says where it went.
    assert(pngSize(readFileSync(join(downloads, png))).join('x') === '480x800', 'the picture is not the canvas');
    const unnoticed = await noticed;
    if (unnoticed) throw unnoticed;
  } finally {
    await h.closePage(page);
    rmSync(downloads, { recursive: true, force: true });
  }
});

test('share uses the share sheet where it takes files, with the whole 1170x2532 canvas', async ({ browser, site }) => {
  // The sheet's answers: shared, dismissed, refused (no gesture: downloaded instead).
  const cases = [
    ['shared', null, 'share', null],
    ['dismissed', 'AbortError', 'share', null],
    ['refused', 'NotAllowedError', 'download', 'Picture saved'],
  ];
  for (const [name, refusal, how, toast] of cases) {
    const page = await h.openPage(browser, {
      view: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
      beforeLoad: (error) => {
        navigator.canShare = (data) => !!(data && data.files && data.files.length);
        navigator.share = (data) => {
          window.tobbleShared = data.files[0];
          return error ? Promise.reject(new DOMException('no', error)) : Promise.resolve();
        };
      },
      beforeLoadArgument: refusal,
    });
    try {
      const session = await browser.target().createCDPSession();
      await session.send('Browser.setDownloadBehavior', { behavior: 'deny', browserContextId: page.browserContext().id });
      await h.loadGame(page, site.url(`/?seed=${kSeed}&step=fixed&frames=1`));
      // At this screen's shape the run is over in 5 s.
      await h.replayTaps(page, { frames: 6 * 60, tapEvery: kTapEvery });
      await page.evaluate(() => window.Module._tobble_resume());
      const shown = await h.waitForProbe(page, (p) => p.dialog && p.cancel);
      await h.tap(page, await h.canvasToPage(page, shown.cancel));
      // A notice shows for two seconds: watched from the tap on, as the picture's
      // check below can take a while on a loaded machine.
      const noticed = toast ? h.waitForProbe(page, (p) => p.toast === toast, 30000).then(() => null, (e) => e) : null;
      await page.waitForFunction(() => window.tobbleShared, { timeout: 10000, polling: 50 });
      const size = await page.evaluate(async () => {
        const picture = await createImageBitmap(window.tobbleShared);
        return [picture.width, picture.height, window.tobbleShared.type, document.getElementById('canvas').width,
          document.getElementById('canvas').height];
      });
      assert(size.join() === '1170,2532,image/png,1170,2532', `${name}: shared ${size}`);
      const unnoticed = toast ? await noticed : null;
      if (unnoticed) throw unnoticed;
      // Either way the page knows how it went; a toast only where nothing else showed.
      await page.waitForFunction((w) => window.Module.tobbleLastShare === w, { timeout: 10000 }, how);
      if (!toast) {
        const p = await h.waitForProbe(page, (q) => q.frame > shown.frame + 30);
        assert(p.toast !== 'Picture saved', `${name}: a toast over the share sheet`);
      }
    } finally {
      await h.closePage(page);
    }
  }
});

test('the screen stays awake while a run is played, and only then', async ({ browser, site }) => {
  const context = await browser.createBrowserContext();
  const page = await h.openPage(browser, { view: h.kDesktop, context });
  const lock = (want) => page.waitForFunction((w) => window.Module.tobbleWakeLock === w, { timeout: 10000, polling: 50 }, want);
  try {
    await h.loadGame(page, site.url(`/?seed=${kSeed}&step=fixed&frames=1`));
    await h.replayTaps(page, { frames: 240, tapEvery: kTapEvery });
    await lock('held');
    await h.replayTaps(page, { frames: kSeconds * 60, tapEvery: kTapEvery, startFrame: 240 });
    assert((await h.probe(page)).dialog, 'no dialog');
    await lock('released');
    await page.evaluate(() => window.Module._tobble_resume());
    const shown = await h.waitForProbe(page, (p) => p.dialog && p.ok);
    await h.tap(page, await h.canvasToPage(page, shown.ok));
    await h.waitForProbe(page, (p) => !p.dialog && p.state === 0);
    await lock('held');
    const other = await context.newPage();
    await other.bringToFront();
    await lock('released');
    await page.bringToFront();
    await h.waitForProbe(page, (p) => p.state === 2);
    assert((await page.evaluate(() => window.Module.tobbleWakeLock)) === 'released', 'held on the pause screen');
  } finally {
    await context.close();
  }
});

test('the crash buzzes with the sound on, and not with it off', async ({ browser, site }) => {
  for (const soundOn of [true, false]) {
    const page = await h.openPage(browser, {
      view: h.kDesktop,
      beforeLoad: () => {
        window.tobbleBuzzes = [];
        navigator.vibrate = (pattern) => window.tobbleBuzzes.push(pattern) > 0;
      },
    });
    try {
      await h.loadGame(page, site.url(`/?seed=${kSeed}&step=fixed&frames=1`));
      if (!soundOn) {
        await page.evaluate(() => window.Module._tobble_step(200));
        const p = await h.probe(page);
        await h.tap(page, await h.canvasToPage(page, p.sound));
        await page.evaluate(() => window.Module._tobble_step(2));
        assert((await h.probe(page)).musicOn === false, 'the sound stayed on');
      }
      await h.replayTaps(page, { frames: 2 * kSeconds * 60, tapEvery: kTapEvery, startFrame: soundOn ? 1 : 202 });
      const r = await h.report(page);
      assert(r.runs >= 1, `no run ended: ${JSON.stringify(r)}`);
      const buzzes = await page.evaluate(() => window.tobbleBuzzes);
      assert(JSON.stringify(buzzes) === (soundOn ? JSON.stringify(Array(r.runs).fill(120)) : '[]'),
        `sound ${soundOn ? 'on' : 'off'}, ${r.runs} runs: buzzes ${JSON.stringify(buzzes)}`);
    } finally {
      await h.closePage(page);
    }
  }
});

test('Escape and the back gesture are the back key: the game quits and the page says so', async ({ browser, site }) => {
  const press = {
    Escape: async (page) => {
      await page.focus('#canvas');
      await page.keyboard.press('Escape');
    },
    // The history entry the first touch armed.
    back: async (page) => {
      await h.tap(page, await h.canvasCentre(page));
      await page.waitForFunction(() => history.length > 1, { timeout: 5000 });
      await page.evaluate(() => history.back());
    },
  };
  for (const [name, how] of Object.entries(press)) {
    const page = await h.openPage(browser, { view: h.kDesktop });
    try {
      await h.loadGame(page, site.url('/'));
      await h.waitForProbe(page, playing);
      await how(page);
      await page.waitForFunction(() => !document.getElementById('message').hidden, { timeout: 10000 });
      assert(page.pageErrors.length === 0, `${name}: page errors: ${page.pageErrors}`);
    } finally {
      await h.closePage(page);
    }
  }
});

// --- performance (reported, not judged) -------------------------------------

test('performance figures', async ({ browser, site }) => {
  const sizes = {};
  let total = 0;
  for (const name of ['index.html', 'tobble.js', 'tobble.wasm', 'tobble.data', 'tobble-2x.js', 'tobble-2x.data']) {
    sizes[name] = gzipSync(readFileSync(join(webDir, name)), { level: 9 }).length;
    total += sizes[name];
  }
  figures.gzipBytes = { ...sizes, total };

  // Load to first frame in fresh pages (own storage and cache) of a browser
  // that has started already; the median of three.
  const loads = [];
  for (let i = 0; i < 3; ++i) {
    const fresh = await h.openPage(browser);
    try {
      loads.push(Math.round(await h.loadGame(fresh, site.url('/'))));
    } finally {
      await h.closePage(fresh);
    }
  }
  loads.sort((a, b) => a - b);
  figures.loadToFirstFrameMs = loads[1];
  figures.loadsMs = loads;

  const page = await h.openPage(browser, { view: h.kDesktop });
  try {
    await h.loadGame(page, site.url(`/?seed=1&step=fixed&frames=1`));
    // Runs that end start anew from the dialog, as the native benchmark's player does.
    await h.replayTaps(page, { frames: 40 * 60, tapEvery: 0.4, newGames: true });
    figures.webFrame = await page.evaluate(() => window.tobbleFrameStats(60));
  } finally {
    await h.closePage(page);
  }
  // Native with Mesa's no-op driver: the browser issues WebGL calls cheaply,
  // while the software rasteriser would swell the native figure many times.
  const bench = execFileSync(benchFrame, ['--seconds', '40', '--cpu-only'], {
    env: { ...process.env, SDL_VIDEODRIVER: 'offscreen', SDL_AUDIODRIVER: 'dummy', STAGE_LOG_LEVEL: 'error', GALLIUM_NOOP: '1' },
    encoding: 'utf8',
  });
  const row = /^([0-9.]+) ([0-9.]+)/.exec(bench);
  assert(row, 'the native benchmark printed no cpu figures');
  figures.nativeFrame = { medianMs: Number(row[1]), p99Ms: Number(row[2]) };
  assert(figures.webFrame.count > 100, `only ${figures.webFrame.count} frames timed in the page`);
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

if (figures.gzipBytes || figures.webFrame || figures.loadToFirstFrameMs || figures.coldLoadToFirstFrameMs ||
    figures.throttled || figures.workerLoads) {
  const mb = figures.gzipBytes ? figures.gzipBytes.total / (1024 * 1024) : NaN;
  const ratio = figures.webFrame && figures.nativeFrame ? figures.webFrame.medianMs / figures.nativeFrame.medianMs : NaN;
  const verdict = (ok) => (ok ? 'met' : 'missed');
  console.log('web figures:');
  if (figures.webFrame && figures.nativeFrame)
    console.log(`  frame cpu (update + walk + submit), median: web ${figures.webFrame.medianMs.toFixed(4)} ms, ` +
      `native (no-op driver) ${figures.nativeFrame.medianMs.toFixed(4)} ms, ratio ${ratio.toFixed(2)}x (goal <= 2x: ${verdict(ratio <= 2)}); ` +
      `web p99 ${figures.webFrame.p99Ms.toFixed(4)} ms, mean ${figures.webFrame.meanMs.toFixed(4)} ms over ${figures.webFrame.count} frames`);
  if (figures.gzipBytes)
    console.log(`  download, gzip'd: ${Object.entries(figures.gzipBytes).map(([k, v]) => `${k} ${(v / 1024).toFixed(0)} KB`).join(', ')} ` +
      `= ${mb.toFixed(2)} MB (goal <= 4 MB: ${verdict(mb <= 4)})`);
  if (figures.loadToFirstFrameMs)
    console.log(`  load to first frame (headless Chromium, 127.0.0.1, fresh page): median ${figures.loadToFirstFrameMs} ms ` +
      `of ${figures.loadsMs.join(', ')} (goal <= 1000 ms: ${verdict(figures.loadToFirstFrameMs <= 1000)})` +
      (figures.coldLoadToFirstFrameMs ? `; the browser's very first page: ${figures.coldLoadToFirstFrameMs} ms` : ''));
  for (const [name, f] of Object.entries(figures.throttled || {})) {
    console.log(`  ${name} (headless Chromium, throttled): first frame ${f.firstFrameMs} ms (goal <= ${f.goalMs} ms: ` +
      `${verdict(f.firstFrameMs <= f.goalMs)}), loading bar moved at ${f.barMovedMs} ms` +
      (name === 'Fast 3G' ? ` (goal <= 500 ms: ${verdict(f.barMovedMs <= 500)})` : '') +
      `, ${(f.bytes / (1024 * 1024)).toFixed(2)} MB on the wire (goal <= 1.5 MB: ${verdict(f.bytes <= kPageBytesGoal)})`);
  }
  if (figures.workerLoads)
    console.log(`  from the service worker's cache, network off: first frame median ${figures.workerLoads[1]} ms of ` +
      `${figures.workerLoads.join(', ')} (goal <= 300 ms: ${verdict(figures.workerLoads[1] <= 300)})`);
  if (figures.throttled || figures.workerLoads)
    console.log(`  (a load figure fails its test only past ${kHeadroom}x its goal, room for a loaded two-core machine)`);
  writeFileSync(join(outDir, 'figures.json'), JSON.stringify(figures, null, 2) + '\n');
}
exitWith('', counts, filter);
