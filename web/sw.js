// The offline copy of the game: every file of one build in a cache named after its version
// (written in here by web/build-site.sh, so a new build is a new worker). Online, the network
// answers first and the copy is kept fresh; offline, the copy answers. Once a new build's copy is
// complete the worker takes over at once and the older copies are removed. The page itself
// keeps the large files in the same cache as it downloads them (web/page.js), so caching them
// here costs a first visit nothing more.
'use strict';
const VERSION = '@VERSION@';
const CACHE = 'ironshift-' + VERSION;

self.addEventListener('install', function (event) {
  event.waitUntil((async function () {
    const res = await fetch('build.json', { cache: 'no-cache' });
    const build = await res.json();
    // A build being copied onto the server halfway: this worker waits for the next visit.
    if (build.version !== VERSION) throw new Error('build.json belongs to build ' + build.version);
    const cache = await caches.open(CACHE);
    await cache.put('build.json', new Response(JSON.stringify(build), { headers: { 'Content-Type': 'application/json' } }));
    for (const name of ['index.html'].concat(Object.keys(build.files))) {
      if (!(await cache.match(name))) await cache.add(name);
    }
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', function (event) {
  event.waitUntil((async function () {
    for (const name of await caches.keys())
      if (name.startsWith('ironshift-') && name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

// What this worker fetched over the network (its copy of the build), for the first visit's
// figure in the browser checks.
self.addEventListener('message', function (event) {
  if (!event.data || event.data.type !== 'transferred' || !event.ports[0]) return;
  const bytes = performance.getEntriesByType('resource').reduce(function (s, e) { return s + (e.transferSize || 0); }, 0);
  event.ports[0].postMessage(bytes);
});

self.addEventListener('fetch', function (event) {
  const req = event.request;
  if (req.method !== 'GET' || new URL(req.url).origin !== self.location.origin) return;
  const navigation = req.mode === 'navigate';
  event.respondWith((async function () {
    const cache = await caches.open(CACHE);
    try {
      const res = await fetch(req);
      if (res.ok && navigation) cache.put('index.html', res.clone()).catch(function () {});
      return res;
    } catch (e) {
      const hit = navigation ? await cache.match('index.html') : await cache.match(req, { ignoreSearch: true });
      if (hit) return hit;
      throw e;
    }
  })());
});
