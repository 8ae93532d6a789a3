// The page's service worker: it keeps the page's files of one build, so that the page starts
// with no network once it has been visited. Made by page_version.cmake from
// web/service_worker.js.
'use strict';
const kVersion = '@PAGE_VERSION@';
const kCache = 'pippinwood-' + kVersion;
// Each file of this build with its SHA-256; the programs' scripts carry the version (?v=).
const kFiles = @PAGE_FILES@;

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (byte) => byte.toString(16).padStart(2, '0')).join('');
}

// Fetches every file of the build anew and keeps them, each only if it is the file of this build:
// a server that holds parts of two builds (in the middle of an update) fails the whole set, which
// the browser tries again at a later visit, and the set kept so far stays in use.
async function keepFiles() {
  const cache = await caches.open(kCache);
  try {
    for (const [url, digest] of kFiles) {
      const response = await fetch(url, {cache: 'reload'});
      if (!response.ok) throw new Error(`${url}: ${response.status}`);
      const found = hex(await crypto.subtle.digest('SHA-256', await response.clone().arrayBuffer()));
      if (found !== digest) throw new Error(`${url} is not the file of this build`);
      await cache.put(url, response);
    }
  } catch (error) {
    await caches.delete(kCache);
    throw error;
  }
}

self.addEventListener('install', (event) => {
  event.waitUntil(keepFiles().then(() => self.skipWaiting()));
});

// The files of other builds go once this one is in use.
self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(names.filter(
      (name) => name.startsWith('pippinwood-') && name !== kCache).map((name) => caches.delete(name))))
      .then(() => self.clients.claim()));
});

// The page itself comes from the network while there is one, so that a new build is taken at the
// next visit (whole: its scripts carry its version), and from the kept files without one. Every
// other file of the page's folder comes from the kept files when they hold it.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  if (request.mode === 'navigate') {
    event.respondWith(fetch(request).catch(async () =>
        (await caches.open(kCache)).match('index.html').then((kept) => kept || Response.error())));
    return;
  }
  event.respondWith(caches.open(kCache).then((cache) => cache.match(request))
                        .then((kept) => kept || fetch(request)));
});
