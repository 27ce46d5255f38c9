// Keeps the game for offline play: every file is fetched from the network when there is one (so
// a new build is picked up at once) and kept; without a network the kept copy is used. A clip is
// kept whole and served whole, also to the ranged requests a video element makes.
const CACHE = 'runegrove';

self.addEventListener('install', (event) => { self.skipWaiting(); });
self.addEventListener('activate', (event) => { event.waitUntil(self.clients.claim()); });

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  const url = new URL(request.url);
  url.hash = '';
  const key = url.href;
  if (url.pathname.endsWith('.webm')) {
    event.respondWith(caches.open(CACHE).then(async (cache) => {
      const kept = await cache.match(key);
      if (kept) return kept;
      const response = await fetch(key);
      if (response.ok && response.status === 200) cache.put(key, response.clone());
      return response;
    }));
    return;
  }
  event.respondWith(fetch(request).then((response) => {
    if (response.ok && response.status === 200) {
      const copy = response.clone();
      caches.open(CACHE).then((cache) => cache.put(key, copy));
    }
    return response;
  }).catch(() => caches.open(CACHE).then((cache) => cache.match(key)).then((kept) => kept || Response.error())));
});
