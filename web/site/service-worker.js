// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps every file of the site for offline use: the first visit stores them
// all, later visits are answered from the store, so the page loads and solves
// with the server gone. The build writes the list and a version made from the
// files' contents, and each version keeps its files in a store of its own.
//
// A page never mixes files of two builds: a new version's worker installs
// beside the old one and waits, without taking over, until no page of the
// old build is open (the browser activates it then); only once active, and
// so serving no old page, does it delete the old versions' stores.

const kVersion = "@VERSION@";
const kCache = `veltara-${kVersion}`;
const kFiles = [
/* @FILES@ */
];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kFiles)));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(
        names.filter((name) => name.startsWith("veltara-") && name !== kCache).map((name) => caches.delete(name)))));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    caches.open(kCache)
      .then((cache) => cache.match(request, { ignoreSearch: true }))
      .then((stored) => stored ?? fetch(request)));
});
