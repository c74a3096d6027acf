// The page's service worker: the game's files kept for offline play.
//
// scripts/web/page-files.sh writes the build's content hash and file list
// in place of the two markers below. Every build has its own cache; a new
// one is filled beside the old and waits (no skipWaiting on install) until
// the player restarts from the page's "Update available" bar, so a running
// game never has its files changed under it. Activation drops the caches of
// older builds.
"use strict";
const VERSION = "@QZ_BUILD_HASH@";
const FILES = @QZ_BUILD_FILES@;
const PREFIX = "bridgeline-";
const CACHE = PREFIX + VERSION;

self.addEventListener("install", (event) => {
  // Revalidated, not reloaded: a host that sends ETags answers 304 for what
  // the page has just downloaded.
  event.waitUntil(
    caches.open(CACHE).then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: "no-cache" })))),
  );
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((keys) => Promise.all(keys.filter((k) => k.startsWith(PREFIX) && k !== CACHE).map((k) => caches.delete(k))))
      .then(() => self.clients.claim()),
  );
});

// The page asks for the new build once its data is stored.
self.addEventListener("message", (event) => {
  if (event.data === "qz-activate") {
    self.skipWaiting();
  }
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") {
    return;
  }
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) {
    return;
  }
  let name = url.pathname.slice(scope.pathname.length);
  // The page with any query (?lang=, a test's ?script=) is the one page.
  if (name === "") {
    name = "index.html";
  }
  if (!FILES.includes(name)) {
    return;  // a test's script, anything not ours: the network's
  }
  event.respondWith(
    caches.open(CACHE).then((cache) =>
      cache.match(name).then((hit) => hit || fetch(request)),
    ),
  );
});
