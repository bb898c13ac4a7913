// The browser tests that run in the other engines: Firefox ESR (puppeteer-core
// over WebDriver BiDi) and WebKit (WebKitGTK's MiniBrowser through
// WebKitWebDriver), both headful, so run under a display (scripts/test-web.sh
// starts Xvfb). The page is driven from inside: taps are mouse events on the
// canvas and frames are stepped by the page's hook, so that a run is the same
// frame for frame in every engine. Each test gets a fresh browser profile.
//
// usage: node web/tests/engines.mjs [firefox|webkit ...] [--filter REGEX]
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

import { startSite } from './harness.mjs';
import { exitWith, nameFilter, runTests } from './runner.mjs';
import { startSession } from './webdriver.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');
const webDir = join(root, 'build', 'web');
const tobble = join(root, 'build', 'release', 'desktop', 'tobble');
const shotDir = process.env.TOBBLE_SHOT_DIR || join(root, 'build', 'web-test', 'shots');
const puppeteer = createRequire(join(resolve(process.env.TOBBLE_NODE_DIR || ''), 'package.json'))('puppeteer-core');

const kFirefox = process.env.TOBBLE_FIREFOX || '/usr/bin/firefox-esr';
const kWebDriver = process.env.TOBBLE_WEBKIT_DRIVER || '/usr/bin/WebKitWebDriver';
const kMiniBrowser = process.env.TOBBLE_MINIBROWSER || ['webkit2gtk-4.1', 'webkit2gtk-4.0']
  .map((v) => `/usr/lib/${process.arch === 'arm64' ? 'aarch64' : 'x86_64'}-linux-gnu/${v}/MiniBrowser`)
  .find((path) => existsSync(path));
// A phone held upright, and the desktop launcher's window (where a run is
// the same as the native one of the same seed).
const kPhone = { width: 390, height: 844, deviceScaleFactor: 3 };
const kDesktop = { width: 480, height: 800, deviceScaleFactor: 1 };
const kSeed = 7;
const kTapEvery = 0.4;
const kSeconds = 10;

function assert(condition, message) {
  if (!condition) throw new Error(message);
}

// --- the page's side: helpers every script gets ------------------------------

const kHelpers = `
const T = {
  centre() {
    const b = document.getElementById('canvas').getBoundingClientRect();
    return [b.left + b.width / 2, b.top + b.height / 2];
  },
  toPage([x, y]) {
    const c = document.getElementById('canvas');
    const b = c.getBoundingClientRect();
    return [b.left + (x * b.width) / c.width, b.top + (y * b.height) / c.height];
  },
  // A click at page point (x, y), as the game sees a touch. The pointer moves
  // there first: SDL takes a button's place from the last move.
  tap([x, y]) {
    const c = document.getElementById('canvas');
    const o = { bubbles: true, cancelable: true, clientX: x, clientY: y, screenX: x, screenY: y, button: 0, view: window };
    c.dispatchEvent(new MouseEvent('mousemove', { ...o, buttons: 0 }));
    c.dispatchEvent(new MouseEvent('mousedown', { ...o, buttons: 1 }));
    c.dispatchEvent(new MouseEvent('mouseup', { ...o, buttons: 0 }));
  },
  // Resolves with test()'s value once it is truthy; rejects after timeout ms.
  waitFor(test, timeout) {
    const start = performance.now();
    return new Promise((done, fail) => {
      const look = () => {
        let value = null;
        try { value = test(); } catch (e) { value = null; }
        if (value) return done(value);
        if (performance.now() - start > timeout) return fail(new Error('timed out: ' + test));
        setTimeout(look, 50);
      };
      look();
    });
  },
  // The desktop launcher's --tap-every on a paused page: see harness.mjs's replayTaps.
  replay(frames, tapEvery, startFrame, newGames) {
    const interval = 1 / 60, slack = 1e-6;
    let now = startFrame * interval, next = 1;
    for (let k = startFrame; k < frames; ++k) {
      if (tapEvery * next <= now + slack) {
        const shown = newGames ? window.tobbleProbe() : null;
        T.tap(shown && shown.dialog && shown.ok ? T.toPage(shown.ok) : T.centre());
        while (tapEvery * next <= now + slack) ++next;
      }
      if (!window.Module._tobble_step(1)) throw new Error('frame ' + k + ': the page would not step');
      now += interval;
    }
    return window.tobbleReport();
  },
};
`;

// `fn` (a function of the page, T in scope) as the text the drivers run.
const inPage = (fn) => `function () { ${kHelpers}; return (${fn}).apply(null, arguments); }`;

// --- the engines --------------------------------------------------------------

// Each: open(view) gives a fresh browser with one page of that size:
// { load(url), reload(), run(fn, ...args), click(x, y) (real input), screenshot(), close() }.
const kEngines = {
  firefox: {
    async open(view) {
      const profile = mkdtempSync(join(tmpdir(), 'tobble-firefox-'));
      const browser = await puppeteer.launch({
        browser: 'firefox',
        executablePath: kFirefox,
        headless: false,
        userDataDir: profile,
        protocolTimeout: 180000,
        extraPrefsFirefox: {
          // Sound may start without a gesture here (with no sound device it never starts).
          'media.autoplay.default': 0,
          'dom.serviceWorkers.testing.enabled': true,
          'browser.download.dir': profile,
          'browser.download.folderList': 2,
          'browser.download.useDownloadDir': true,
        },
      });
      const page = (await browser.pages())[0] || (await browser.newPage());
      await page.setViewport(view);
      const errors = [];
      page.on('pageerror', (error) => errors.push(String(error)));
      return {
        errors,
        load: (url) => page.goto(url, { waitUntil: 'load', timeout: 120000 }),
        reload: () => page.reload({ waitUntil: 'load', timeout: 120000 }),
        run: (fn, ...args) => page.evaluate(`(${inPage(fn)}).apply(null, ${JSON.stringify(args)})`),
        click: (x, y) => page.mouse.click(x, y),
        screenshot: () => page.screenshot({ type: 'png' }),
        close: async () => {
          await browser.close();
          rmSync(profile, { recursive: true, force: true });
        },
      };
    },
  },
  webkit: {
    // The window's own pixel ratio (1 under Xvfb); the page's box is made the
    // size asked for by growing the window by its frame and toolbar. The
    // toolbar keeps the window 447 px wide at least: a narrower view (the
    // phone's 390) gets that width.
    async open(view) {
      assert(kMiniBrowser, 'no MiniBrowser (libwebkit2gtk-4.1-0)');
      const session = await startSession({
        driver: kWebDriver,
        capabilities: {
          browserName: 'MiniBrowser',
          'webkitgtk:browserOptions': { binary: kMiniBrowser, args: ['--automation'] },
        },
      });
      await session.setWindowRect(view.width, view.height);
      for (let round = 0; round < 4; ++round) {
        const inner = await session.run('function () { return [innerWidth, innerHeight]; }');
        if (inner[0] === view.width && inner[1] === view.height) break;
        const outer = await session.getWindowRect();
        await session.setWindowRect(outer.width + view.width - inner[0], outer.height + view.height - inner[1]);
      }
      return {
        errors: [],
        load: (url) => session.navigate(url),
        reload: () => session.refresh(),
        run: (fn, ...args) => session.run(inPage(fn), args),
        click: (x, y) =>
          session.actions([{
            type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' },
            actions: [{ type: 'pointerMove', x: Math.round(x), y: Math.round(y) }, { type: 'pointerDown', button: 0 }, { type: 'pointerUp', button: 0 }],
          }]),
        screenshot: () => session.screenshot(),
        close: () => session.close(),
      };
    },
  },
};

async function firstFrame(page) {
  return page.run(() => T.waitFor(() => window.Module && window.Module.tobbleFirstFrameMs > 0 && window.tobbleProbe(), 90000));
}

function nativeReport() {
  const data = mkdtempSync(join(tmpdir(), 'tobble-native-'));
  try {
    const out = execFileSync(
      tobble,
      ['--headless', '--data-dir', data, '--seconds', String(kSeconds), '--tap-every', String(kTapEvery), '--seed', String(kSeed), '--report'],
      { env: { ...process.env, SDL_VIDEODRIVER: 'offscreen', SDL_AUDIODRIVER: 'dummy', STAGE_LOG_LEVEL: 'error' }, encoding: 'utf8' });
    return JSON.parse(out.trim().split('\n').pop());
  } finally {
    rmSync(data, { recursive: true, force: true });
  }
}

// --- the tests ------------------------------------------------------------------

const tests = [];
// A test of the page at `view` in every engine, or only in `engines` when given.
const test = (name, view, engines, body) =>
  tests.push(body ? { name, view, engines, body } : { name, view, engines: null, body: engines });

test('loads and draws its first frame at 390x844', kPhone, async ({ page, site, engine }) => {
  await page.load(site.url('/?seed=3'));
  await firstFrame(page);
  const state = await page.run(() =>
    T.waitFor(() => window.tobbleReport().frames > 30 && {
      report: window.tobbleReport(),
      loading: document.getElementById('loading').hidden,
      message: document.getElementById('message').hidden,
      canvas: [document.getElementById('canvas').width, document.getElementById('canvas').height],
    }, 30000));
  assert(state.loading && state.message, `overlays still up: ${JSON.stringify(state)}`);
  assert(state.report.draws > 0 && state.report.quads > 0, `nothing drawn: ${JSON.stringify(state.report)}`);
  // Past the splash, on the play screen.
  await page.run(() => T.waitFor(() => window.tobbleProbe().sound, 30000));
  mkdirSync(shotDir, { recursive: true });
  writeFileSync(join(shotDir, `game-${engine}.png`), await page.screenshot());
});

test('a tapped run ends in the dialog, as on the desktop, and a reload keeps the best', kDesktop, async ({ page, site, native }) => {
  await page.load(site.url(`/?seed=${kSeed}&step=fixed&frames=1`));
  await firstFrame(page);
  const web = await page.run((frames, tapEvery) => T.replay(frames, tapEvery, 1, false), kSeconds * 60, kTapEvery);
  assert(web.runs >= 1 && web.dialog.length > 0 && web.best > 0, `no scored run to the dialog: ${JSON.stringify(web)}`);
  assert(web.runs === native.runs && web.best === native.best && web.frames === native.frames,
    `web ${JSON.stringify(web)} vs native ${JSON.stringify(native)}`);
  await page.run(() => T.waitFor(() => (window.Module.tobbleSyncs | 0) >= 1, 20000));
  await page.reload();
  await firstFrame(page);
  const again = await page.run(() => window.tobbleReport());
  assert(again.best === web.best, `after a reload the best is ${again.best}, was ${web.best}`);
});

test('with the network gone a reload plays from the service worker', kPhone, async ({ page, site }) => {
  await page.load(site.url('/?seed=3'));
  await firstFrame(page);
  await page.run(() => T.waitFor(() => window.Module.tobbleWorker === 'ready' && navigator.serviceWorker.controller, 60000));
  site.down = true;
  try {
    await page.reload();
    await firstFrame(page);
    const hop = await page.run(async () => {
      const before = await T.waitFor(() => { const p = window.tobbleProbe(); return p && p.sound && p.frame > 200 && p; }, 60000);
      T.tap(T.centre());
      return T.waitFor(() => { const p = window.tobbleProbe(); return p.hopFrame > before.frame && p; }, 20000)
        .catch((e) => { throw new Error(e.message + ' ' + JSON.stringify({ before, now: window.tobbleProbe(), controlled: !!navigator.serviceWorker.controller })); });
    });
    assert(hop.hopFrame > 0, 'no hop offline');
  } finally {
    site.down = false;
  }
});

// WebKit's autoplay rule (sound only from a gesture) is the one every iPhone
// browser has. Firefox is left out: with no sound device on the virtual
// display its audio never starts, gesture or not.
test('sound waits for the first real touch, then plays', kPhone, ['webkit'], async ({ page, site }) => {
  await page.load(site.url('/'));
  await firstFrame(page);
  const before = await page.run(() => T.waitFor(() => window.Module.SDL2 && window.Module.SDL2.audioContext, 20000).then((c) => c.state));
  assert(before === 'suspended', `sound before a touch: ${before}`);
  const [x, y] = await page.run(() => T.centre());
  await page.click(x, y);
  await page.run(() => T.waitFor(() => window.Module.SDL2.audioContext.state === 'running' && (window.Module.tobbleAudioBuffers | 0) > 4, 20000)
    .catch((e) => { throw new Error(e.message + ' ' + JSON.stringify([window.Module.SDL2.audioContext.state, window.Module.tobbleAudioPath, window.Module.tobbleAudioBuffers])); }));
});

test('share without a share sheet saves the picture and says so', kDesktop, async ({ page, site }) => {
  await page.load(site.url(`/?seed=${kSeed}&step=fixed&frames=1`));
  await firstFrame(page);
  await page.run((frames, tapEvery) => T.replay(frames, tapEvery, 1, false), kSeconds * 60, kTapEvery);
  const shared = await page.run(async () => {
    window.Module._tobble_resume();
    const shown = await T.waitFor(() => { const p = window.tobbleProbe(); return p.dialog && p.cancel && p; }, 20000);
    T.tap(T.toPage(shown.cancel));
    return T.waitFor(() => {
      const p = window.tobbleProbe();
      return p.toast === 'Picture saved' && { how: window.Module.tobbleLastShare, toast: p.toast };
    }, 20000);
  });
  assert(shared.how === 'download', `shared by ${shared.how}`);
});

// --- the runner -------------------------------------------------------------------

const args = process.argv.slice(2);
const filterAt = args.indexOf('--filter');
const filter = filterAt >= 0 ? nameFilter(args.splice(filterAt, 2)[1]) : null;
const engines = args.length ? args : Object.keys(kEngines);
for (const name of engines) assert(kEngines[name], `no engine '${name}' (firefox, webkit)`);
const native = nativeReport();
const site = await startSite(webDir);
const counts = { passed: 0, failed: 0 };
try {
  for (const engine of engines) {
    // Each test in each engine that it is for, named after the engine; a page
    // of its own, which must end without errors.
    const runs = tests
      .filter((t) => (!filter || filter.test(t.name)) && (!t.engines || t.engines.includes(engine)))
      .map((t) => ({
        name: `[${engine}] ${t.name}`,
        view: t.view,
        body: async (page) => {
          await t.body({ page, site, engine, native });
          assert(page.errors.length === 0, `page errors: ${page.errors}`);
        },
      }));
    const done = await runTests(runs, async (run) => {
      const page = await kEngines[engine].open(run.view);
      return { value: page, tearDown: () => page.close().catch(() => {}) };
    });
    counts.passed += done.passed;
    counts.failed += done.failed;
  }
} finally {
  await site.close();
}
exitWith(`${engines.join(', ')}`, counts, filter);
