// The game's service worker: keeps every file of its version of the web build, so that a later
// start needs no network. The build fills in the version and the files (all of them carry a
// hash of their content in their names). The page itself comes from the network when it
// answers, so that a new version starts at once; without a network the kept page starts, which
// names only kept files: a start never mixes two versions.
const version = '{{version}}';
const files = {{files}};
const kept = 'pelorinta-' + version;
const scope = new URL('./', self.location.href);
const hashed = new Set(files.map((f) => new URL(f, scope).pathname));

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(kept);
    // The page must be of this version, or it would name files that are not kept here.
    const page = await fetch(scope.href, {cache: 'no-cache'});
    if (!page.ok || !(await page.clone().text()).includes(version)) throw new Error('the page is of another version');
    await cache.put(scope.href, page);
    // The page has just had all of these: they come from the browser's cache.
    await cache.addAll(files);
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith('pelorinta-') && name !== kept) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== scope.origin) return;
  if (request.mode === 'navigate' && url.pathname === scope.pathname) {
    event.respondWith((async () => {
      try {
        const reply = await fetch(request);
        if (reply.status < 500) return reply;
      } catch {
        // no network: the kept page
      }
      return (await caches.match(scope.href, {cacheName: kept})) || Response.error();
    })());
    return;
  }
  // A file of this version or of a newer one whose worker has kept it already.
  if (hashed.has(url.pathname) || /\.[0-9a-f]{16}\.[a-z]+$/.test(url.pathname)) {
    event.respondWith(caches.match(request).then((copy) => copy || fetch(request)));
  }
});
