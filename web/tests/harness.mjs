// What the browser tests share: headless Chromium through puppeteer-core, the
// build served on 127.0.0.1 (whole, without its .data, or with a broken
// .wasm), pages at a phone's or a desktop's size, touches sent as real touch
// events, and the page's report and probe hooks.
import { mkdtempSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';

import { startServer } from '../serve.mjs';

const nodeModules = process.env.TOBBLE_NODE_DIR;
if (!nodeModules) throw new Error('TOBBLE_NODE_DIR (the folder npm ci installed into) is not set');
const puppeteer = createRequire(join(resolve(nodeModules), 'package.json'))('puppeteer-core');

export const kChromium = process.env.TOBBLE_CHROMIUM || '/usr/bin/chromium';

// A phone held upright, and the desktop launcher's window.
export const kPhone = { width: 360, height: 640, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
export const kDesktop = { width: 480, height: 800, deviceScaleFactor: 1, isMobile: false, hasTouch: true };

export async function startBrowser() {
  const profile = mkdtempSync(join(tmpdir(), 'tobble-chromium-'));
  const args = [
    '--enable-unsafe-swiftshader',
    '--use-angle=swiftshader',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--no-first-run',
    '--no-default-browser-check',
    '--autoplay-policy=user-gesture-required',
    `--user-data-dir=${profile}`,
  ];
  // Chromium's sandbox cannot start as root; anyone else keeps it.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: kChromium,
    headless: true,
    args,
    // WebGL runs on SwiftShader, which --disable-gpu would turn off.
    ignoreDefaultArgs: ['--disable-gpu'],
    protocolTimeout: 120000,
  });
  browser.cleanUp = async () => {
    await browser.close();
    rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

// Serves `root` on 127.0.0.1; /nodata/ is the same build without its .data
// and /badwasm/ the same with a .wasm that is not WebAssembly. `site.down`
// set, every request fails as if the network were gone.
export async function startSite(root) {
  let down = false;
  const server = await startServer({
    root,
    rewrite(path) {
      if (down) return { status: 503, body: 'the network is down' };
      const broken = /^\/(nodata|badwasm)(\/.*)$/.exec(path);
      if (!broken) return null;
      if (broken[1] === 'nodata' && path.endsWith('.data')) return { status: 404, body: 'not found' };
      if (broken[1] === 'badwasm' && path.endsWith('.wasm')) {
        return { status: 200, body: 'this is not WebAssembly', type: 'application/wasm' };
      }
      return { path: broken[2] };
    },
  });
  const site = {
    server,
    url: (path = '/') => `http://127.0.0.1:${server.address().port}${path}`,
    close: () => new Promise((done) => server.close(done)),
    set down(value) {
      down = value;
    },
  };
  return site;
}

// One page (fresh unless `context` is given), with its console and errors
// kept; `beforeLoad(beforeLoadArgument)` (or `beforeLoad`, when it is page source
// as a string) runs in every document it loads, first.
export async function openPage(browser, { view = kPhone, context = null, beforeLoad = null, beforeLoadArgument } = {}) {
  const owner = context || (await browser.createBrowserContext());
  const page = await owner.newPage();
  page.consoleLines = [];
  page.consoleWarnings = [];
  page.pageErrors = [];
  page.on('console', (message) => {
    page.consoleLines.push(message.text());
    if (/^(warn|warning|error)$/.test(message.type())) page.consoleWarnings.push(message.text());
  });
  page.on('pageerror', (error) => page.pageErrors.push(String(error)));
  await page.setViewport(view);
  // A string is page source and takes no argument.
  if (typeof beforeLoad === 'string') await page.evaluateOnNewDocument(beforeLoad);
  else if (beforeLoad) await page.evaluateOnNewDocument(beforeLoad, beforeLoadArgument);
  page.ownContext = context ? null : owner;
  page.cdp = await page.createCDPSession();
  return page;
}

export async function closePage(page) {
  if (page.ownContext) await page.ownContext.close();
  else await page.close();
}

// Loads `url` and waits for the game's first frame; the page's load-to-first-frame time in ms.
export async function loadGame(page, url, timeout = 60000) {
  await page.goto(url, { waitUntil: 'load', timeout });
  await page.waitForFunction(() => window.Module && window.Module.tobbleFirstFrameMs > 0, { timeout, polling: 50 });
  return page.evaluate(() => window.Module.tobbleFirstFrameMs);
}

export const report = (page) => page.evaluate(() => window.tobbleReport());
export const probe = (page) => page.evaluate(() => window.tobbleProbe());

// Waits until `test(probe)` holds.
export async function waitForProbe(page, test, timeout = 30000) {
  const start = Date.now();
  for (;;) {
    const now = await probe(page);
    if (now && test(now)) return now;
    if (Date.now() - start > timeout) throw new Error(`timed out; the probe says ${JSON.stringify(now)}`);
    await new Promise((done) => setTimeout(done, 50));
  }
}

// Canvas pixels (top-left origin) to page coordinates.
export async function canvasToPage(page, [x, y]) {
  return page.evaluate(
    (px, py) => {
      const canvas = document.getElementById('canvas');
      const box = canvas.getBoundingClientRect();
      return [box.left + (px * box.width) / canvas.width, box.top + (py * box.height) / canvas.height];
    },
    x,
    y);
}

export async function canvasCentre(page) {
  return page.evaluate(() => {
    const box = document.getElementById('canvas').getBoundingClientRect();
    return [box.left + box.width / 2, box.top + box.height / 2];
  });
}

// Real touch events through the DevTools protocol: `points` is a list of [x, y]
// in page coordinates, one finger each, pressed together and lifted together.
export async function touch(page, points) {
  const touchPoints = points.map(([x, y], id) => ({ x, y, id, radiusX: 4, radiusY: 4, force: 1 }));
  await page.cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints });
  await page.cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

export async function tap(page, point) {
  await touch(page, [point]);
}

// Runs `frames` frames of a paused page (loaded with step=fixed&frames=1),
// tapping the canvas centre in each frame whose time has come as the desktop
// launcher's --tap-every does: its clock is a running sum of frame intervals,
// frame 0 at 0 s.
// With `newGames`, a tap due while the end dialog is up presses its New Game.
export async function replayTaps(page, { frames, tapEvery, startFrame = 1, newGames = false }) {
  const interval = 1.0 / 60;
  const slack = 1e-6;
  const centre = await canvasCentre(page);
  let now = 0;
  for (let k = 0; k < startFrame; ++k) now += interval;
  let next = 1;
  for (let k = startFrame; k < frames; ++k) {
    if (tapEvery > 0 && tapEvery * next <= now + slack) {
      const shown = newGames ? await probe(page) : null;
      await tap(page, shown && shown.dialog && shown.ok ? await canvasToPage(page, shown.ok) : centre);
      while (tapEvery * next <= now + slack) ++next;
    }
    const stepped = await page.evaluate(() => window.Module._tobble_step(1));
    if (!stepped) throw new Error(`frame ${k}: the page would not step`);
    now += interval;
  }
}

// Waits until the page has written its settings into IndexedDB `count` times.
export async function waitForSyncs(page, count, timeout = 10000) {
  await page.waitForFunction((n) => (window.Module.tobbleSyncs | 0) >= n, { timeout, polling: 50 }, count);
}

// Waits until `test(argument)` holds in the page, polling from here rather
// than inside the page, so that a load the page starts by itself in between
// (which ends any wait running inside it) is lived through.
export async function waitAcrossLoads(page, test, argument, timeout = 30000) {
  const start = Date.now();
  for (;;) {
    try {
      if (await page.evaluate(test, argument)) return;
    } catch (error) {
      // The page was between two documents; ask the next one.
    }
    if (Date.now() - start > timeout) throw new Error(`timed out after ${timeout} ms`);
    await new Promise((done) => setTimeout(done, 100));
  }
}
