// Offline play: the game's files are kept in a cache named after this build.
// Online, every file comes from the network (an unchanged one costs a 304)
// and refreshes the cache, so a page never mixes the loader of one build with
// the module of another; offline, the cache answers. A new build (a new
// stamp) drops the old cache. The save is not here: it lives in IndexedDB.
const BUILD = 'quillhaven-@QH_WEB_STAMP@';
const FILES = ['./', 'index.html', 'quill_page.js', 'quillhaven.js', 'quillhaven.wasm', 'quillhaven.data',
               'manifest.webmanifest', 'icon.svg'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(BUILD).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('quillhaven-') && n !== BUILD).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  event.respondWith(caches.open(BUILD).then((cache) => fetch(request).then((response) => {
    if (response.ok) cache.put(request, response.clone());
    return response;
  }).catch(() => cache.match(request, { ignoreSearch: true }).then((hit) => hit || Response.error()))));
});
