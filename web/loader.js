"use strict";
// Starts one program of the site in the page: checks that the browser can run it, fetches the
// program and the fonts its windows use at once, hands the fonts over and shows the program's
// windows on the page's canvas. When the program ends, the page says so and offers to start
// it again.

if ("serviceWorker" in navigator)
    navigator.serviceWorker.register("sw.js").catch(function () {});

function startProgram(name, title, fonts) {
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

    if (typeof WebAssembly !== "object" || typeof Promise !== "function" || !window.fetch) {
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
    function fetchOk(file) {
        return fetch(file).then(function (response) {
            if (!response.ok)
                throw new Error(file + ": " + response.status + " " + response.statusText);
            return response;
        });
    }

    say(["Загрузка программы «" + title + "»…"]);
    var runtime = new Promise(function (resolve, reject) {
        var script = document.createElement("script");
        script.src = name + ".js";
        script.onload = resolve;
        script.onerror = function () { reject(new Error(name + ".js")); };
        document.body.appendChild(script);
    });
    var wasm = fetchOk(name + ".wasm").then(function (response) {
        if (WebAssembly.compileStreaming &&
            (response.headers.get("Content-Type") || "").indexOf("application/wasm") === 0)
            return WebAssembly.compileStreaming(response);
        return response.arrayBuffer().then(function (bytes) { return WebAssembly.compile(bytes); });
    });
    var fontFiles = Promise.all(fonts.map(function (font) {
        return fetchOk("fonts/" + font).then(function (response) { return response.arrayBuffer(); })
            .then(function (bytes) { return new Uint8Array(bytes); });
    }));

    Promise.all([wasm, fontFiles, runtime]).then(function (loaded) {
        if (!webGL()) {
            failed = true;
            sayNoWebGL();
            return;
        }
        var module = loaded[0];
        notice.hidden = true;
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
        window.program = instance;
        window.programState = "running";
        canvas.focus();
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
