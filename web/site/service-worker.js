// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps every file of the site for offline use: the first visit stores them
// all, later visits are answered from the store, so the page loads and solves
// with the server gone. The build writes the list and a version made from the
// files' contents; a new version replaces the whole store at once, so the
// page never mixes files of two builds.

const kVersion = "@VERSION@";
const kCache = `veltara-${kVersion}`;
const kFiles = [
/* @FILES@ */
];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kFiles)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((name) => name !== kCache).map((name) => caches.delete(name))))
      .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    caches.open(kCache)
      .then((cache) => cache.match(request, { ignoreSearch: true }))
      .then((stored) => stored ?? fetch(request)));
});
