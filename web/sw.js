// The game's service worker: keeps one version of the page, its script, wasm
// and data (and the manifest and icons) in a cache named after the build's
// version, and answers from it first, so that the game starts without a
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

self.addEventListener('install', (event) => {
  // Straight from the network: an HTTP cache may hold the page of the old version.
  event.waitUntil(
    caches.open(kCache).then((cache) => cache.addAll(kFiles.map((url) => new Request(url, { cache: 'no-cache' })))));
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
