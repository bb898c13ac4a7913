// The browser tests of the web build and its performance figures. Run by
// scripts/test-web.sh, which builds build/web/ and the native release
// launcher and benchmark first. Each test gets a fresh page (and storage)
// unless it says otherwise; the last line says how many passed and failed.
//
// usage: node web/tests/run.mjs [name-filter]
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync, mkdirSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';

import * as h from './harness.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');
const webDir = join(root, 'build', 'web');
const tobble = join(root, 'build', 'release', 'desktop', 'tobble');
const benchFrame = join(root, 'build', 'release', 'bench', 'bench_frame');
const outDir = join(root, 'build', 'web-test');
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
    page.on('request', (request) => (request.url().endsWith('.data') ? held.push(request) : request.continue()));
    await page.goto(site.url('/'), { waitUntil: 'load' });
    await page.waitForFunction(() => document.getElementById('status').textContent.length > 0, { timeout: 10000 });
    const shown = await page.evaluate(() => !document.getElementById('loading').hidden);
    assert(shown, 'no loading screen while the data downloads');
    await page.waitForFunction((n) => n > 0, { timeout: 10000 }, held.length);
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
  // Landscape: the portrait game stands centred, bars on both sides.
  const page = await h.openPage(browser, { view: { ...h.kPhone, width: 640, height: 360 } });
  try {
    await h.loadGame(page, site.url('/?seed=9'));
    const box = await page.evaluate(() => {
      const b = document.getElementById('canvas').getBoundingClientRect();
      return [b.left, b.top, b.width, b.height];
    });
    assert(Math.abs(box[2] / box[3] - 0.6) < 0.01 && Math.abs(box[0] + box[2] / 2 - 320) < 1, `landscape box ${box}`);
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
    assert(size[0] === 600 && size[1] === 1000, `after the resize the canvas is ${size}`);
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
    await page.waitForFunction(() => window.Module.tobbleLastShare === 'download', { timeout: 10000 });
    const start = Date.now();
    let files = [];
    while (Date.now() - start < 10000 && !(files = readdirSync(downloads)).some((f) => f.endsWith('.png'))) {
      await new Promise((done) => setTimeout(done, 100));
    }
    const png = files.find((f) => f.endsWith('.png'));
    assert(png, `nothing downloaded: ${files}`);
    const head = readFileSync(join(downloads, png)).subarray(0, 8);
    assert(head.equals(Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a])), 'the download is not a PNG');
  } finally {
    await h.closePage(page);
    rmSync(downloads, { recursive: true, force: true });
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
  for (const name of ['index.html', 'tobble.js', 'tobble.wasm', 'tobble.data']) {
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

const filter = process.argv[2] ? new RegExp(process.argv[2]) : null;
const browser = await h.startBrowser();
const site = await h.startSite(webDir);
let passed = 0, failed = 0;
try {
  for (const t of tests) {
    if (filter && !filter.test(t.name)) continue;
    const start = Date.now();
    try {
      await t.body({ browser, site });
      ++passed;
      console.log(`ok    ${t.name} (${((Date.now() - start) / 1000).toFixed(1)} s)`);
    } catch (error) {
      ++failed;
      console.log(`FAIL  ${t.name}: ${error && error.stack ? error.stack : error}`);
    }
  }
} finally {
  await site.close();
  await browser.cleanUp();
}

if (figures.gzipBytes || figures.webFrame || figures.loadToFirstFrameMs || figures.coldLoadToFirstFrameMs) {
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
  writeFileSync(join(outDir, 'figures.json'), JSON.stringify(figures, null, 2) + '\n');
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 && passed > 0 ? 0 : 1);
