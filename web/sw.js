// The game's service worker: keeps one version of the page, its script, wasm
// and data, the picture package of the page's density (and the manifest and
// icons) in a cache named after the build's version, and answers from it first, so that the game starts without a
// network and without downloading again. A new version installs beside the
// running one and waits: the page takes it on its next start (it posts
// "take" before the game loads), never in the middle of a run. Activating
// removes every other version's cache.
'use strict';

const kVersion = '%TOBBLE_VERSION%';
const kCache = 'tobble-' + kVersion;
const kFiles = [
  './',
  'tobble.js?v=' + kVersion,
  'tobble.wasm?v=' + kVersion,
  'tobble.data?v=' + kVersion,
  'manifest.webmanifest',
  'icon-192.png',
  'icon-512.png',
  'icon-maskable-512.png',
  'apple-touch-icon.png',
];

// The pictures come in one package per screen density; the worker keeps the
// one the page uses. The page names it once it runs ("keep"), and a new
// version takes the density its older version kept, so that an update still
// starts offline.
const kDensityPackage = /^tobble-(1x|2x)\.(js|data)$/;
function densityFiles(density) {
  return ['tobble-' + density + '.js?v=' + kVersion, 'tobble-' + density + '.data?v=' + kVersion];
}
function keptDensities() {
  return caches.keys().then((names) =>
    Promise.all(names.filter((name) => name.startsWith('tobble-')).map((name) => caches.open(name).then((cache) => cache.keys())))
  ).then((lists) => {
    const found = new Set();
    for (const requests of lists) {
      for (const request of requests) {
        const match = kDensityPackage.exec(new URL(request.url).pathname.split('/').pop());
        if (match) found.add(match[1]);
      }
    }
    return [...found];
  });
}

self.addEventListener('install', (event) => {
  // Straight from the network: an HTTP cache may hold the page of the old version.
  event.waitUntil(
    keptDensities().then((densities) => {
      const files = kFiles.concat(...densities.map(densityFiles));
      return caches.open(kCache).then((cache) => cache.addAll(files.map((url) => new Request(url, { cache: 'no-cache' }))));
    }));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) => Promise.all(names.filter((name) => name.startsWith('tobble-') && name !== kCache).map((name) => caches.delete(name))))
      .then(() => self.clients.claim()));
});

self.addEventListener('message', (event) => {
  if (event.data === 'take') self.skipWaiting();
  // {keep: "2x"}: the page's density package, answered on the port given once kept.
  const density = event.data && event.data.keep;
  if (density === '1x' || density === '2x') {
    const reply = (answer) => event.ports[0] && event.ports[0].postMessage(answer);
    event.waitUntil(
      caches.open(kCache).then((cache) => cache.addAll(densityFiles(density))).then(() => reply({ kept: density }), (e) => reply({ error: String(e) })));
  }
  if (event.data === 'version' && event.source) event.source.postMessage({ version: kVersion });
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  // The page under any address (?seed=3 and the like) is the one page.
  const navigating = request.mode === 'navigate';
  const scope = new URL(self.registration.scope);
  if (navigating && url.pathname !== scope.pathname && url.pathname !== scope.pathname + 'index.html') return;
  event.respondWith(
    caches.open(kCache).then((cache) =>
      cache.match(navigating ? './' : request, { ignoreSearch: navigating }).then((hit) => hit || fetch(request))));
});
