// Keeps the page, the engine and the demo game of one version for offline
// play. A new version (this file changes with it) is fetched whole, then
// replaces the old one; the page itself is asked of the network first, so
// that a new version is seen at the next visit. The icons and the manifest
// are asked for without the version, so a file is found by its name alone.
const VERSION = '@VERSION@';
const FILES = @FILES@;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(VERSION).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name !== VERSION).map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  if (request.mode === 'navigate') {
    event.respondWith(fetch(request).catch(() => caches.match('./', {cacheName: VERSION})));
    return;
  }
  event.respondWith(caches.match(request, {cacheName: VERSION, ignoreSearch: true}).then((kept) => kept || fetch(request)));
});
