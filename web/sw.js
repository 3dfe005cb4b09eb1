// The app shell for starts without a network: the page, the app (js, wasm), its packed
// resources and the full fonts, kept in one cache per build, and of the image packs only the
// one this device loads (the page names it once it has loaded it; a start the worker serves
// keeps what it fetched). Feed answers are never kept here: the app stores
// them in its own documents (IndexedDB), as the native app does, and asks the network each time.
//
// A new build is installed beside the running one and waits: it takes over at the next start,
// once no page of the old build is open, so a page never mixes two builds' files. The build
// writes its hash and file list below (web/write_sw.cmake).
'use strict';

const BUILD = '@LUMORA_BUILD_HASH@';
const SHELL = [@LUMORA_SHELL_FILES@];
const IMAGE_PACKS = [@LUMORA_IMAGE_PACKS@];
const PREFIX = 'lumora-shell-';
const CACHE = PREFIX + BUILD;

self.addEventListener('install', (event) => {
  // 'no-cache': what the HTTP cache holds of the page's own load, once the server confirms it
  // is this build's (a 304), never an older build's copy unasked.
  event.waitUntil(caches.open(CACHE).then((cache) =>
    cache.addAll(SHELL.map((f) => new Request(f, { cache: 'no-cache' })))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then(async (keys) => {
    const older = keys.filter((k) => k.startsWith(PREFIX) && k !== CACHE);
    await Promise.all(older.map((k) => caches.delete(k)));
    // The first install takes the page that installed it, so that page's files are kept from
    // now on; a later build only ever starts with a fresh page.
    if (older.length === 0) await self.clients.claim();
  }));
});

const isImagePack = (path) => IMAGE_PACKS.some((f) => path.endsWith('/' + f));

// The page names the image pack it loaded (its files): kept with the build's other files. Only
// this build's own pack files are taken.
self.addEventListener('message', (event) => {
  const asked = event.data && Array.isArray(event.data.keep) ? event.data.keep : [];
  const files = asked.filter((f) => IMAGE_PACKS.includes(f));
  event.waitUntil(caches.open(CACHE).then((cache) => Promise.all(files.map(async (f) => {
    if (!(await cache.match(f))) await cache.add(new Request(f, { cache: 'no-cache' }));
  }))));
});

self.addEventListener('fetch', (event) => {
  const req = event.request;
  const url = new URL(req.url);
  if (req.method !== 'GET' || url.origin !== self.location.origin) return;
  // The results feed: network only.
  if (url.pathname.startsWith('/taiwan/')) return;
  event.respondWith(caches.open(CACHE).then(async (cache) => {
    // The page is opened with a query of its own (?seed=N, ?screen=WxH): the same page.
    const navigate = req.mode === 'navigate';
    const hit = navigate
      ? await cache.match(url.pathname.endsWith('/') ? 'index.html' : req, { ignoreSearch: true })
      : await cache.match(req);
    if (hit) return hit;
    const res = await fetch(req);
    // A start this worker serves keeps the image pack it loads.
    if (res.ok && isImagePack(url.pathname)) event.waitUntil(cache.put(req, res.clone()));
    return res;
  }));
});
