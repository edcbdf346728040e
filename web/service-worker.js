// Keeps every file of the game in the browser, so it starts without a network once it has
// been opened. scripts/web-build.sh writes the build's digest and file lists in. The offline
// copy is a convenience: a browser without room for it logs why and plays from the network.
"use strict";

const CACHE = "pairadise-@VERSION@";
// What the game starts with, and the content's later parts: the page registers the worker
// once it has them all (web/page.js).
const FILES = [@FILES@, @LATER@];

function keep(files) {
  // Revalidated rather than fetched again: the page has them already.
  const requests = files.map((file) => new Request(file, { cache: "no-cache" }));
  return caches
    .open(CACHE)
    .then((cache) => cache.addAll(requests))
    .catch((error) => console.warn("Pairadise: no offline copy of " + files.join(", "), error));
}

self.addEventListener("install", (event) => {
  event.waitUntil(keep(FILES).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) =>
        Promise.all(
          names.filter((name) => name.startsWith("pairadise-") && name !== CACHE).map((name) => caches.delete(name)),
        ),
      )
      .then(() => self.clients.claim()),
  );
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) {
    return;
  }
  event.respondWith(
    caches
      .open(CACHE)
      .then((cache) => cache.match(request, { ignoreSearch: true }))
      .catch(() => undefined)
      .then((kept) => kept || fetch(request)),
  );
});
