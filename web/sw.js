// The web game's service worker: after one visit the game starts and plays with no
// network. scripts/stamp-web writes this file into the build folder with the build's own
// name and file list in place of the two marks below; the name is a hash of the files'
// contents, so every rebuild that changes a byte is a new worker with a cache of its own.
//
// One build never mixes with another. A new worker downloads the whole of its build into
// its own cache while the old one goes on serving (a failed download leaves the old one in
// place); it takes over only once no page runs the old build, which is when the browser
// activates it; it then deletes every other build's cache.
'use strict';

const BUILD = '__ZEDTOWN_BUILD__';
const FILES = ['__ZEDTOWN_FILES__'];
const CACHE = 'zedtown-' + BUILD;
const PREFIX = 'zedtown-';

// Addresses of this build's files, absolute, as the pages ask for them.
const scope = self.registration.scope;
const wanted = new Set(FILES.map((f) => new URL(f, scope).href));
// The folder's own address shows the page that leads to the game.
const folderPage = new URL('index.html', scope).href;

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    // Checked with the server, never taken from the browser's HTTP cache unseen, so the
    // cache holds exactly the files this worker was built with. All or nothing: a file
    // that does not come fails the install, the half-made cache goes and the old build
    // stays in charge.
    try {
      await cache.addAll(FILES.map((f) => new Request(new URL(f, scope).href, { cache: 'no-cache' })));
    } catch (e) {
      await caches.delete(CACHE);
      throw e;
    }
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    const names = await caches.keys();
    await Promise.all(names.filter((n) => n.startsWith(PREFIX) && n !== CACHE).map((n) => caches.delete(n)));
    // The first visit's page, loaded before there was a worker, is taken over too: it
    // runs this very build.
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  url.search = '';
  url.hash = '';
  const address = url.href === scope ? folderPage : url.href;
  if (!wanted.has(address)) return; // not the game's: the network as usual
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const kept = await cache.match(address);
    // Missing only when the browser cleared storage under the worker: the network then.
    return kept || fetch(request);
  })());
});

// The page may ask which build serves it (tests, the page's figures).
self.addEventListener('message', (event) => {
  if (event.data === 'zedtown-build' && event.source) event.source.postMessage({ build: BUILD, cache: CACHE });
});
