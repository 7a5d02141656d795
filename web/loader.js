// SPDX-License-Identifier: GPL-3.0-or-later
"use strict";
// Starts one program of the site in the page: checks that the browser can run it, fetches the
// program and the fonts its windows use at once, showing how far the download is, hands the
// fonts over and shows the program's windows on the page's canvas. When the program ends, the
// page says so and offers to start it again.
//
// The large files are fetched as their gzip copies and unpacked here, so that any static
// server, one that knows nothing of compression included, sends compressed bytes. A server
// that compresses on its own, or sends a .gz copy with Content-Encoding, hands over bytes the
// browser has already unpacked: the first bytes tell which it is.

var MB = 1000 * 1000;

// Browsers have service workers only on https and on the computer itself.
var siteWorker = "serviceWorker" in navigator && location.protocol !== "file:"
    ? navigator.serviceWorker.register("sw.js") : null;
if (siteWorker)
    siteWorker.catch(function () {});

// "2,1" for 2 100 000 bytes: megabytes with one decimal, as Russian writes them.
function megabytes(bytes) {
    return (bytes / MB).toFixed(1).replace(".", ",");
}

// Reads a response's body while counting its bytes; unpacks it when it is gzip. Resolves to a
// stream of the plain bytes. `counted(bytes, plain)` is told of each part as it arrives, and
// whether the body came already unpacked, `ended()` of its end; `parts`, when given, collects
// the bytes as they came.
function unpackedBody(response, counted, ended, parts) {
    var reader = response.body.getReader();
    var head = new Uint8Array(0);

    function readHead() {
        return reader.read().then(function (chunk) {
            if (chunk.done)
                return true;
            var longer = new Uint8Array(head.length + chunk.value.length);
            longer.set(head);
            longer.set(chunk.value, head.length);
            head = longer;
            return head.length >= 2 ? false : readHead();
        });
    }

    return readHead().then(function (short) {
        var gzip = head.length >= 2 && head[0] === 0x1f && head[1] === 0x8b;
        var body = new ReadableStream({
            start: function (controller) {
                counted(head.length, !gzip);
                if (parts)
                    parts.push(head);
                controller.enqueue(head);
                if (short) {
                    ended();
                    controller.close();
                }
            },
            pull: function (controller) {
                return reader.read().then(function (chunk) {
                    if (chunk.done) {
                        ended();
                        controller.close();
                        return;
                    }
                    counted(chunk.value.length, !gzip);
                    if (parts)
                        parts.push(chunk.value);
                    controller.enqueue(chunk.value);
                });
            },
            cancel: function (reason) { return reader.cancel(reason); },
        });
        return gzip ? body.pipeThrough(new DecompressionStream("gzip")) : body;
    });
}

function startProgram(name, title, fonts, files) {
    var notice = document.getElementById("notice");
    var screen = document.getElementById("screen");
    var canvas = document.getElementById("canvas");

    function say(lines, links) {
        notice.textContent = "";
        lines.forEach(function (line) {
            var p = document.createElement("p");
            p.textContent = line;
            notice.appendChild(p);
        });
        (links || []).forEach(function (link) {
            var a = document.createElement("a");
            a.href = link[1];
            a.textContent = link[0];
            notice.appendChild(a);
        });
        notice.hidden = false;
    }

    function sayNoWebGL() {
        say(["Программе «" + title + "» нужна графика WebGL, а в этом браузере она недоступна или выключена.",
             "Включите в настройках браузера аппаратное ускорение или откройте страницу в другом браузере."]);
    }

    function webGL() {
        try {
            var probe = document.createElement("canvas");
            return !!(window.WebGLRenderingContext &&
                      (probe.getContext("webgl") || probe.getContext("experimental-webgl")));
        } catch (e) {
            return false;
        }
    }

    // A browser fetches nothing of a page opened from a file: the programs need a web server.
    if (location.protocol === "file:") {
        say(["Программа «" + title + "» открывается только с веб-сервера, а эта страница открыта из файла.",
             "Откройте её по адресу на школьном веб-сервере, куда выложена папка сайта, или " +
             "запустите на этом компьютере «bash scripts/dev.sh serve» и откройте " +
             "http://127.0.0.1:8080/" + name + ".html."]);
        return;
    }
    if (typeof WebAssembly !== "object" || typeof Promise !== "function" || !window.fetch ||
        !window.ReadableStream) {
        say(["Этот браузер не умеет запускать программы WebAssembly, а программа «" + title +
             "» работает только так.",
             "Откройте страницу в Chrome, Edge или Яндекс Браузере (версии 109 и новее) или в Firefox 115 и новее."]);
        return;
    }
    var failed = false;
    function fail(error) {
        if (failed)
            return;
        failed = true;
        console.error(error);
        screen.hidden = true;
        say(["Программа «" + title + "» не смогла запуститься или остановилась из-за ошибки.",
             "Попробуйте открыть страницу заново."],
            [["Запустить снова", location.pathname.split("/").pop() || name + ".html"]]);
    }

    // A browser with no WebGL at all is told at once. Whether it can make a WebGL context is
    // tried once the program is fetched: the page's first context starts the browser's graphics,
    // which takes a while and would hold the download up.
    if (!window.WebGLRenderingContext) {
        sayNoWebGL();
        return;
    }

    // The download as the page shows it: a bar and "2,1 из 4,8 МБ"; then a word while the
    // program is compiled and started.
    say(["Загрузка программы «" + title + "»…"]);
    var heading = notice.firstChild;
    var bar = document.createElement("progress");
    var figures = document.createElement("p");
    notice.appendChild(bar);
    notice.appendChild(figures);
    var packed = typeof DecompressionStream === "function";
    var expected = {}, arrived = {}, downloading = 0;
    Object.keys(files).forEach(function (file) {
        expected[file] = files[file][packed ? 1 : 0];
        arrived[file] = 0;
    });
    function showProgress() {
        var sum = 0, total = 0;
        Object.keys(expected).forEach(function (file) {
            sum += Math.min(arrived[file], expected[file]);
            total += expected[file];
        });
        bar.max = total;
        bar.value = sum;
        figures.textContent = megabytes(sum) + " из " + megabytes(total) + " МБ";
    }
    showProgress();
    function downloaded() {
        if (--downloading > 0 || failed)
            return;
        heading.textContent = "Подготовка программы «" + title + "» к запуску…";
        bar.removeAttribute("value");
        figures.textContent = "";
    }

    // The bytes fetched before the service worker took the page over, handed to it afterwards
    // so that it keeps them without fetching them again.
    var fetchedHere = {};
    function fetchFile(file) {
        var url = packed ? file + ".gz" : file;
        var parts = siteWorker && !navigator.serviceWorker.controller ? [] : null;
        ++downloading;
        return fetch(url).then(function (response) {
            // A site put up without its compressed copies still works.
            if (url !== file && response.status === 404) {
                url = file;
                expected[file] = files[file][0];
                return fetch(file);
            }
            return response;
        }).then(function (response) {
            if (!response.ok)
                throw new Error(url + ": " + response.status + " " + response.statusText);
            var type = response.headers.get("Content-Type") || "";
            return unpackedBody(response, function (bytes, plain) {
                // Bytes the server or the browser unpacked count by their share of the file.
                arrived[file] += plain && url !== file ? bytes * files[file][1] / files[file][0] : bytes;
                showProgress();
            }, downloaded, parts).then(function (body) {
                if (parts)
                    fetchedHere[new URL(url, location.href).href] = { parts: parts, type: type };
                return new Response(body, { headers: { "Content-Type": type } });
            });
        });
    }

    var runtime = fetchFile(name + ".js").then(function (response) {
        return response.text();
    }).then(function (source) {
        return new Promise(function (resolve, reject) {
            var script = document.createElement("script");
            script.src = URL.createObjectURL(new Blob([source], { type: "text/javascript" }));
            script.onload = function () {
                URL.revokeObjectURL(script.src);
                resolve();
            };
            script.onerror = function () { reject(new Error(name + ".js")); };
            document.body.appendChild(script);
        });
    });
    var wasm = fetchFile(name + ".wasm").then(function (response) {
        if (WebAssembly.compileStreaming)
            return WebAssembly.compileStreaming(new Response(response.body, {
                headers: { "Content-Type": "application/wasm" } }));
        return response.arrayBuffer().then(function (bytes) { return WebAssembly.compile(bytes); });
    });
    var fontFiles = Promise.all(fonts.map(function (font) {
        return fetchFile("fonts/" + font).then(function (response) { return response.arrayBuffer(); })
            .then(function (bytes) { return new Uint8Array(bytes); });
    }));
    Promise.all([wasm, fontFiles, runtime]).then(function (loaded) {
        if (!webGL()) {
            failed = true;
            sayNoWebGL();
            return;
        }
        var module = loaded[0];
        screen.hidden = false;
        return window.createQtAppInstance({
            qtContainerElements: [canvas],
            qtFontDpi: 96,
            fontFiles: loaded[1],
            instantiateWasm: function (imports, done) {
                WebAssembly.instantiate(module, imports).then(function (instance) {
                    done(instance, module);
                }, fail);
                return {};
            },
            locateFile: function (file) { return file; },
            print: function (text) { console.log(text); },
            printErr: function (text) { console.warn(text); },
            onAbort: fail,
            quit: function (code, error) {
                if (code !== 0)
                    fail(error);
            },
            programEnded: function () {
                screen.hidden = true;
                say(["Программа «" + title + "» завершена."],
                    [["Запустить снова", location.pathname.split("/").pop() || name + ".html"],
                     ["Другие программы", "index.html"]]);
                document.title = title + " — завершена";
                window.programState = "ended";
            },
        });
    }).then(function (instance) {
        if (!instance)
            return;
        notice.hidden = true;
        window.program = instance;
        window.programState = "running";
        canvas.focus();
        keepForLater(fetchedHere);
    }).catch(fail);

    // While the program has the keyboard (its canvas, or the text area beside it that Qt types
    // through), its keys are its own: F1–F12 and Alt with a letter (access keys) do not also
    // open the browser's find bar, help or menus.
    window.addEventListener("keydown", function (event) {
        if (!screen.contains(document.activeElement) || !window.program)
            return;
        if (/^F([1-9]|1[0-2])$/.test(event.key) || (event.altKey && !event.ctrlKey))
            event.preventDefault();
    });
}

// Once the program runs, the service worker is told of every file of the site this page used,
// with the bytes of those it could not see go by, so that it keeps them for the next visit
// without fetching any of them again. The page learns when they are kept (window.siteKept).
function keepForLater(fetchedHere) {
    if (!siteWorker)
        return;
    function handOver(registration) {
        var site = new URL(".", registration.scope).href;
        var used = performance.getEntriesByType("navigation").concat(performance.getEntriesByType("resource"))
            .map(function (entry) { return entry.name.split("#")[0]; })
            .filter(function (url) { return url.indexOf(site) === 0; });
        var keep = used.filter(function (url, i) { return used.indexOf(url) === i; }).map(function (url) {
            var bytes = fetchedHere[url];
            return bytes ? { url: url, body: new Blob(bytes.parts), type: bytes.type } : { url: url };
        });
        navigator.serviceWorker.addEventListener("message", function (event) {
            if (event.data && event.data.kept)
                window.siteKept = true;
        });
        registration.active.postMessage({ keep: keep });
    }
    // The page holds the bytes only until they are handed over, or the worker is not there.
    siteWorker.then(function () { return navigator.serviceWorker.ready; }).then(handOver).catch(function () {})
        .then(function () {
            Object.keys(fetchedHere).forEach(function (url) { delete fetchedHere[url]; });
        });
}
