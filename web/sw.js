// SPDX-License-Identifier: GPL-3.0-or-later
"use strict";
// Keeps the site's own files, so that after the first visit the programs open with the network
// gone. Each version of the site has its own store; an older one is dropped once this one is in.
var STORE = "vestrel-@VERSION@";
var FILES = [@FILES@];

self.addEventListener("install", function (event) {
    event.waitUntil(caches.open(STORE).then(function (store) {
        return store.addAll(FILES);
    }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener("activate", function (event) {
    event.waitUntil(caches.keys().then(function (names) {
        return Promise.all(names.filter(function (name) {
            return name.indexOf("vestrel-") === 0 && name !== STORE;
        }).map(function (name) { return caches.delete(name); }));
    }).then(function () { return self.clients.claim(); }));
});

self.addEventListener("fetch", function (event) {
    if (event.request.method !== "GET")
        return;
    event.respondWith(caches.open(STORE).then(function (store) {
        return store.match(event.request, { ignoreSearch: true });
    }).then(function (kept) {
        return kept || fetch(event.request);
    }));
});
