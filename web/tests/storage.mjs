// The page's storage and its data package in headless Chromium: two pages of
// the site sharing one IndexedDB, records the game did not write, syncs that
// never overlap, and a data package cut short on the way. Run by scripts/test-web.sh; the last line says how many
// passed and failed.
//
// usage: node web/tests/storage.mjs [name-filter]
import { readFileSync } from 'node:fs';
import { join, resolve, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';

import { startServer } from '../serve.mjs';
import * as h from './harness.mjs';
import { exitWith, nameFilter, runTests } from './runner.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');
const webDir = join(root, 'build', 'web');
const kSettings = '/data/UserDefault.xml';

function assert(condition, message) {
  if (!condition) throw new Error(message);
}

// The build, and under /emptydata/ and /halfdata/ the same with its package
// cut to nothing or to its first half (what a broken connection leaves).
async function startSite() {
  const data = readFileSync(join(webDir, 'tobble.data'));
  const server = await startServer({
    root: webDir,
    rewrite(path) {
      const cut = /^\/(emptydata|halfdata)(\/.*)$/.exec(path);
      if (!cut) return null;
      if (!path.endsWith('.data')) return { path: cut[2] };
      const body = cut[1] === 'emptydata' ? Buffer.alloc(0) : data.subarray(0, data.length >> 1);
      return { status: 200, body, type: 'application/octet-stream' };
    },
  });
  return {
    url: (path = '/') => `http://127.0.0.1:${server.address().port}${path}`,
    close: () => new Promise((done) => server.close(done)),
  };
}

// The stored settings file's entries, read from IndexedDB by `page`.
function storedSettings(page) {
  return page.evaluate((key) => new Promise((done, fail) => {
    const opening = indexedDB.open('/data', 21);
    opening.onerror = () => fail(String(opening.error));
    opening.onsuccess = () => {
      const read = opening.result.transaction(['FILE_DATA'], 'readonly').objectStore('FILE_DATA').get(key);
      read.onsuccess = () => {
        const record = read.result;
        opening.result.close();
        if (!record || !record.contents) return done(null);
        const text = new TextDecoder().decode(record.contents);
        const entries = {};
        for (const m of text.matchAll(/<entry key="([^"]*)" value="([^"]*)"\/>/g)) entries[m[1]] = m[2];
        done(entries);
      };
      read.onerror = () => fail(String(read.error));
    };
  }), kSettings);
}

// Puts `records` (key -> record) into the page's IndexedDB as another writer would.
function plantRecords(page, records) {
  return page.evaluate((list) => new Promise((done, fail) => {
    const opening = indexedDB.open('/data', 21);
    opening.onerror = () => fail(String(opening.error));
    opening.onsuccess = () => {
      const transaction = opening.result.transaction(['FILE_DATA'], 'readwrite');
      const store = transaction.objectStore('FILE_DATA');
      for (const [key, record] of list) {
        if (record && record.contents) record.contents = new Uint8Array(record.contents);
        store.put(record, key);
      }
      transaction.oncomplete = () => { opening.result.close(); done(); };
      transaction.onabort = () => fail(String(transaction.error));
    };
  }), Object.entries(records));
}

const syncs = (page) => page.evaluate(() => window.Module.tobbleSyncs | 0);
const playing = (p) => p.state === 0 && !p.dialog && p.frame > 200 && p.ballY > 0;

// Taps the sound switch (on the play screen, running or paused) and waits for the sync it makes.
async function toggleSound(page) {
  const before = await h.waitForProbe(page, (p) => p.sound && !p.dialog && p.frame > 200);
  const synced = await syncs(page);
  await h.tap(page, await h.canvasToPage(page, before.sound));
  const after = await h.waitForProbe(page, (p) => p.musicOn !== before.musicOn);
  await h.waitForSyncs(page, synced + 1);
  return after.musicOn;
}

async function reloadAndProbe(page) {
  await page.reload({ waitUntil: 'load' });
  await page.waitForFunction(() => window.Module && window.Module.tobbleFirstFrameMs > 0, { timeout: 60000 });
  return h.waitForProbe(page, (p) => p.frame > 5);
}

const tests = [];
const test = (name, body) => tests.push({ name, body });

test('an idle page leaving never writes its older settings over another page\'s best', async ({ browser, site }) => {
  const context = await browser.createBrowserContext();
  const idle = await h.openPage(browser, { context });
  let player = null;
  try {
    await h.loadGame(idle, site.url('/?seed=2'));
    await h.waitForProbe(idle, playing);
    // Another page in front (the idle one is hidden, and syncs) plays a run
    // that scores and stores its best.
    const hiddenSyncs = await syncs(idle);
    player = await h.openPage(browser, { context, view: h.kDesktop });
    await player.bringToFront();
    await h.loadGame(player, site.url('/?seed=7&step=fixed&frames=1'));
    await h.replayTaps(player, { frames: 600, tapEvery: 0.4 });
    const best = (await h.report(player)).best;
    assert(best > 0, 'the scripted run scored nothing');
    await h.waitForSyncs(player, 1);
    assert(Number((await storedSettings(player)).highscore) === best, 'the best was not stored');
    assert((await syncs(idle)) > hiddenSyncs, 'the hidden page did not sync');

    // The idle page is hidden (its copy of the settings is older), then
    // changes a setting of its own: both reach storage, the best stays.
    const synced = await syncs(idle);
    await idle.bringToFront();
    await idle.evaluate(() => window.dispatchEvent(new Event('pagehide')));
    await h.waitForSyncs(idle, synced + 1);
    let stored = await storedSettings(idle);
    assert(Number(stored.highscore) === best, `after the hidden page's sync the best is ${stored.highscore}, was ${best}`);
    const musicOn = await toggleSound(idle);
    await idle.waitForFunction(() => !window.Module.tobbleSyncing, { timeout: 10000 });
    stored = await storedSettings(idle);
    assert(Number(stored.highscore) === best, `after the idle page's own change the best is ${stored.highscore}`);
    assert(stored.music === String(musicOn), `the idle page's sound switch was lost: ${JSON.stringify(stored)}`);

    await player.close();
    player = null;
    const again = await reloadAndProbe(idle);
    assert((await h.report(idle)).best === best, `after a reload the best is ${(await h.report(idle)).best}, was ${best}`);
    assert(again.musicOn === musicOn, 'after a reload the sound switch came back changed');
  } finally {
    if (player) await player.close().catch(() => {});
    await context.close();
  }
});

test('records the game did not write are skipped and reported; the good ones stay and saving goes on', async ({ browser, site }) => {
  const context = await browser.createBrowserContext();
  const page = await h.openPage(browser, { context });
  try {
    await h.loadGame(page, site.url('/?seed=2'));
    const musicOn = await toggleSound(page);
    const bytes = [1, 2, 3];
    await plantRecords(page, {
      '/data/no-mode.jpg': { timestamp: new Date(), contents: bytes },
      '/data/bad-mode.jpg': { timestamp: new Date(), mode: 0xffffffff, contents: bytes },
      '/data/no-contents.jpg': { timestamp: new Date(), mode: 0o100644 },
      '/data/folder': { timestamp: new Date(), mode: 0o40755 },
      '/elsewhere/file': { timestamp: new Date(), mode: 0o100644, contents: bytes },
      '/data/../escape': { timestamp: new Date(), mode: 0o100644, contents: bytes },
    });
    let p = await reloadAndProbe(page);
    assert(p.storage === true, 'the page believes it has no storage');
    assert(p.musicOn === musicOn, 'the sound switch was lost beside the bad records');
    const skipped = await page.evaluate(() => window.Module.tobbleSkippedRecords.slice().sort());
    assert(skipped.length === 6, `skipped ${JSON.stringify(skipped)}`);
    assert(page.consoleLines.filter((l) => /did not write is skipped/.test(l)).length === 6, 'the skips were not reported');
    assert(!page.consoleLines.some((l) => /will not be kept|no storage/.test(l)), 'the page says nothing is kept');

    // The settings' own record turned into a folder: skipped, and the next
    // save puts the file back.
    await plantRecords(page, { [kSettings]: { timestamp: new Date(), mode: 0o40755 } });
    p = await reloadAndProbe(page);
    assert(p.storage === true, 'a folder record turned storage off');
    const changed = await toggleSound(page);
    p = await reloadAndProbe(page);
    assert(p.musicOn === changed, 'saving did not go on after a folder record');
  } finally {
    await context.close();
  }
});

test('syncs never overlap, however close the flushes and page hides come', async ({ browser, site }) => {
  {
    const context = await browser.createBrowserContext();
    const page = await h.openPage(browser, { context });
    try {
      await h.loadGame(page, site.url('/?seed=2'));
      const first = await h.waitForProbe(page, (p) => p.sound && playing(p));
      // Flushes and page hides close together.
      for (let i = 0; i < 5; ++i) {
        await h.tap(page, await h.canvasToPage(page, first.sound));
        await page.evaluate(() => window.dispatchEvent(new Event('pagehide')));
      }
      // Five switches: the last state is the first one's opposite.
      const last = await h.waitForProbe(page, (p) => p.musicOn !== first.musicOn && p.frame > first.frame + 10);
      await page.waitForFunction(() => !window.Module.tobbleSyncing, { timeout: 10000 });
      const most = await page.evaluate(() => window.Module.tobbleSyncsInFlightMost);
      assert(most === 1, `${most} syncs ran at once`);
      assert(!page.consoleLines.some((l) => /in flight|could not be kept/.test(l)), page.consoleLines.join('\n'));
      const again = await reloadAndProbe(page);
      assert(again.musicOn === last.musicOn, `the sound switch came back ${again.musicOn}`);
    } finally {
      await context.close();
    }
  }
});

test('a data package cut short shows the message a missing one does, and starts nothing', async ({ browser, site }) => {
  for (const path of ['/emptydata/', '/halfdata/']) {
    const page = await h.openPage(browser);
    try {
      await page.goto(site.url(path), { waitUntil: 'load' });
      await page.waitForFunction(() => !document.getElementById('message').hidden, { timeout: 30000, polling: 50 });
      const text = await page.evaluate(() => document.getElementById('message').innerText);
      assert(/could not be loaded/.test(text), `${path}: the message says '${text}'`);
      assert(await page.evaluate(() => document.getElementById('loading').hidden), `${path}: the loading bar stays up`);
      assert(!(await page.evaluate(() => window.Module.tobbleRunning)), `${path}: the game started`);
      const warnings = page.consoleLines.filter((l) => !/data package is/.test(l));
      assert(warnings.length <= 2, `${path}: ${warnings.length} console lines: ${warnings.slice(0, 5).join(' | ')}`);
    } finally {
      await h.closePage(page);
    }
  }
});

// --- the runner -------------------------------------------------------------

const filter = nameFilter(process.argv[2]);
const browser = await h.startBrowser();
const site = await startSite();
let counts;
try {
  counts = await runTests(tests, () => ({ value: { browser, site } }), filter);
} finally {
  await site.close();
  await browser.cleanUp();
}
exitWith('storage', counts, filter);
