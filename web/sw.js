// SPDX-License-Identifier: GPL-3.0-or-later
"use strict";
// Keeps the site's files that the pages use, so that after a first visit a program opens with
// the network gone. Nothing is fetched ahead: a program's files are kept when it is first
// opened, and what a page fetched before this worker took it over is handed over by the page
// (or found in the browser's own cache) instead of being fetched again.
//
// Each version of the site has a store of its own. A new version waits until no page of the
// old one is open, so that a page never mixes the files of two versions; it then brings over
// the files that did not change, drops the old store, and fetches the changed files when a
// page first asks for them.
var VERSION = "@VERSION@";
var STORE = "vestrel-" + VERSION;
// Every file of this version, by its path in the site, with the hash of its bytes.
var FILES = @FILES@;
// The header that records, with a kept file, the hash of the bytes it was kept as.
var HASH = "X-Site-File-Hash";

// The site's path of a request's address, or null for an address that is not a file of the site.
function sitePath(url) {
    var scope = self.registration.scope;
    url = url.split("#")[0].split("?")[0];
    if (url.indexOf(scope) !== 0)
        return null;
    var path = url.slice(scope.length) || "index.html";
    return Object.prototype.hasOwnProperty.call(FILES, path) ? path : null;
}

// One key per file, whatever the address it was asked by ("./" and "./index.html").
function key(path) {
    return new Request(self.registration.scope + path);
}

function stamped(response, path) {
    var headers = new Headers(response.headers);
    headers.set(HASH, FILES[path]);
    return new Response(response.body, { status: response.status, statusText: response.statusText,
                                         headers: headers });
}

function hashOf(bytes) {
    return crypto.subtle.digest("SHA-256", bytes).then(function (digest) {
        return Array.from(new Uint8Array(digest).slice(0, 8), function (b) {
            return (b < 16 ? "0" : "") + b.toString(16);
        }).join("");
    });
}

// Keeps a response only when its bytes are this version's file: not an older version's (a
// stale copy in the browser's cache, a page of the old version), not a download cut short.
function keepChecked(store, path, response) {
    if (response.status !== 200)
        return Promise.resolve();
    return response.arrayBuffer().then(function (bytes) {
        return hashOf(bytes).then(function (hash) {
            if (hash === FILES[path])
                return store.put(key(path), stamped(new Response(bytes, { headers: response.headers }), path));
        });
    });
}

self.addEventListener("install", function (event) {
    event.waitUntil(caches.keys().then(function (names) {
        var older = names.filter(function (name) { return name.indexOf("vestrel-") === 0 && name !== STORE; });
        return caches.open(STORE).then(function (store) {
            return Promise.all(older.map(function (name) {
                return caches.open(name).then(function (old) {
                    return old.keys().then(function (requests) {
                        return Promise.all(requests.map(function (request) {
                            var path = sitePath(request.url);
                            return old.match(request).then(function (kept) {
                                if (path && kept && kept.headers.get(HASH) === FILES[path])
                                    return store.put(key(path), kept);
                            });
                        }));
                    });
                });
            }));
        });
    }));
});

self.addEventListener("activate", function (event) {
    event.waitUntil(caches.keys().then(function (names) {
        return Promise.all(names.filter(function (name) {
            return name.indexOf("vestrel-") === 0 && name !== STORE;
        }).map(function (name) { return caches.delete(name); }));
    }).then(function () { return self.clients.claim(); }));
});

self.addEventListener("fetch", function (event) {
    var path = event.request.method === "GET" ? sitePath(event.request.url) : null;
    if (!path)
        return;
    event.respondWith(caches.open(STORE).then(function (store) {
        return store.match(key(path)).then(function (kept) {
            if (kept)
                return kept;
            // Asked of the server, which answers "unchanged" cheaply: the browser's cache may
            // hold an older version's copy.
            return fetch(event.request.url, { cache: "no-cache", credentials: "same-origin" })
                .then(function (response) {
                    event.waitUntil(keepChecked(store, path, response.clone()).catch(function () {}));
                    return response;
                });
        });
    }));
});

// A page tells which files of the site it used ({keep: [{url, body?, type?}]}), with the
// bytes of those it fetched before this worker took it over. A file given without its bytes
// is taken from the browser's own cache, where the page's fetch left it.
self.addEventListener("message", function (event) {
    if (!event.data || !Array.isArray(event.data.keep))
        return;
    event.waitUntil(caches.open(STORE).then(function (store) {
        return Promise.all(event.data.keep.map(function (item) {
            var path = typeof item.url === "string" ? sitePath(item.url) : null;
            if (!path)
                return null;
            return store.match(key(path)).then(function (kept) {
                if (kept)
                    return null;
                var response = item.body instanceof Blob
                    ? new Response(item.body, { headers: { "Content-Type": String(item.type || "") } })
                    : fetch(item.url, { cache: "force-cache" });
                return Promise.resolve(response).then(function (r) { return keepChecked(store, path, r); });
            });
        }));
    }).catch(function () {}).then(function () {
        if (event.source)
            event.source.postMessage({ kept: true });
    }));
});
