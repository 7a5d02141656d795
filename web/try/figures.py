#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The web edition's figures, each with its goal, measured in headless Chromium:
- the bytes a first visit of each program costs, the service worker's work included, counted
  at the server: from a plain static server (Python's http.server) and from dev.sh serve;
- the first frame after navigation on a 16 Mbit/s line with the processor slowed four times,
  against a bare Qt window built with the same Qt and options and started by the same loader,
  median of interleaved runs, each in a browser of its own with nothing kept from an earlier run;
- the programs' WebAssembly memory once their first window is up;
- the opening of each variant window, from the press on its button to the box its load steps
  show painted, and from the press on that box's button to the window painted.
    figures.py BUILD [RUNS] [PROBE]    (BUILD is build-web, PROBE the desktop's bench-vestrel)"""
import os
import shutil
import statistics
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [HERE, os.path.dirname(HERE)]
import browser  # noqa: E402
import serve  # noqa: E402

# Notes the page's first WebGL drawing (Qt draws its windows with it) and the last one, and
# the time of the last mouse press, all on the page's own clock.
PROBE = """
(function () {
    function hook(proto) {
        ["drawArrays", "drawElements"].forEach(function (name) {
            var draw = proto[name];
            proto[name] = function () {
                var now = performance.now();
                if (window.__firstDraw === undefined)
                    window.__firstDraw = now;
                window.__lastDraw = now;
                return draw.apply(this, arguments);
            };
        });
    }
    if (window.WebGLRenderingContext) hook(WebGLRenderingContext.prototype);
    if (window.WebGL2RenderingContext) hook(WebGL2RenderingContext.prototype);
    // The program's memory, whether it makes it or is handed it (under names the build shortens).
    function memoryIn(object) {
        for (var name in object || {}) {
            var value = object[name];
            if (value instanceof WebAssembly.Memory)
                return value;
            if (value && typeof value === "object" && !(value instanceof WebAssembly.Memory)) {
                var inner = memoryIn(value);
                if (inner)
                    return inner;
            }
        }
        return null;
    }
    var instantiate = WebAssembly.instantiate;
    WebAssembly.instantiate = function (module, imports) {
        window.__memory = memoryIn(imports) || window.__memory;
        return instantiate.apply(this, arguments).then(function (made) {
            var instance = made.instance || made;
            window.__memory = memoryIn(instance.exports) || window.__memory;
            return made;
        });
    };
    ["pointerdown", "mousedown"].forEach(function (type) {
        document.addEventListener(type, function (e) { window.__press = e.timeStamp; }, true);
    });
})();
"""

MB = 1000 * 1000


# A school's line: 16 Mbit/s down, 20 ms away; an old school computer: four times slower.
LINE = dict(offline=False, latency=20, downloadThroughput=16e6 / 8, uploadThroughput=4e6 / 8)
SLOWER = 4


def first_visit(httpd, url):
    """Opens url in a fresh browser and waits for the program and for the service worker to keep
    its files; returns the bytes the server sent, the answers it gave and the WebAssembly memory
    once the first window is up."""
    httpd.take_counts()
    with browser.Browser() as b:
        page = b.page()
        page.add_script(PROBE)
        page.call("Page.navigate", url=url)
        page.wait_for(lambda: page.evaluate("window.programState === 'running' && window.__firstDraw"), 60,
                      "the program")
        time.sleep(0.5)
        memory = page.evaluate("window.__memory ? window.__memory.buffer.byteLength : 0")
        page.wait_for(lambda: page.evaluate("window.siteKept === true"), 30, "the site's files to be kept")
        time.sleep(0.5)
    counts = httpd.take_counts()
    return (sum(c["bytes"] for c in counts.values()), sum(len(c["answers"]) for c in counts.values()),
            memory)


def first_frame(url):
    """Opens url in a fresh browser on the school's line and computer; the first frame's time in ms
    after navigation."""
    with browser.Browser() as b:
        page = b.page()
        page.add_script(PROBE)
        page.call("Network.enable")
        page.call("Network.emulateNetworkConditions", **LINE)
        page.call("Emulation.setCPUThrottlingRate", rate=SLOWER)
        page.call("Page.navigate", url=url)
        return page.wait_for(lambda: page.evaluate("window.__firstDraw"), 120, "the first frame")


def quiet_paint(page, since):
    """Waits for the page to stop drawing; the time from the press to its last drawing."""
    while True:
        last = page.evaluate("window.__lastDraw")
        now = page.evaluate("performance.now()")
        if last is not None and last > since and now - last > 300:
            return last - since
        time.sleep(0.05)


def variant_openings(base):
    import try_site
    results = []
    with browser.Browser() as b:
        page = b.page()
        page.add_script(PROBE)
        try_site.start(page, base, "vestrel")
        menu = page.wait_window(title="ГЛАВНОЕ МЕНЮ")
        page.click_widget(try_site.widget(menu, name="Command1"))
        page.wait_for(lambda: any(w["name"] == "Command2" for w in page.window(title="ГЛАВНОЕ МЕНЮ")["widgets"]),
                      10, "variant buttons")
        time.sleep(0.5)
        for name, caption in (("Command2", "Вариант I"), ("Command3", "Вариант II"), ("Command4", "Вариант III")):
            menu = page.wait_window(title="ГЛАВНОЕ МЕНЮ")
            page.click_widget(try_site.widget(menu, name=name))
            press = page.wait_for(lambda: page.evaluate("window.__press"), 10, "the press")
            hint = try_site.box(page, "Подсказка")
            to_box = quiet_paint(page, press)
            page.click_widget(try_site.widget(hint, text="OK"))
            press = page.evaluate("window.__press")
            window = page.wait_for(lambda: next((w for w in page.windows() if w["class"] != "QMessageBox"
                                                 and w["title"] != "ГЛАВНОЕ МЕНЮ"), None), 10, caption)
            to_window = quiet_paint(page, press)
            results.append((caption, to_box, to_window))
            page.click_widget(try_site.widget(window, name="Command14"))
            page.wait_window(title="ГЛАВНОЕ МЕНЮ")
            time.sleep(0.5)
    return results


def desktop_openings(probe, runs=5):
    """The same openings in the desktop build, each a first opening in a fresh process, on a
    private Xvfb as the desktop benchmark runs them: the press of the variant button to the
    window painted, its hint box answered as soon as it is painted. None when the desktop's
    probe program is not built or there is no Xvfb."""
    import subprocess
    import virtual_display
    if not probe or not os.access(probe, os.X_OK) or not shutil.which("Xvfb"):
        return None
    results = {}
    home = tempfile.mkdtemp(prefix="vestrel-probe-")  # nothing of the runs in the user's home
    with virtual_display.VirtualDisplay(size="1280x1024", depth=24) as display:
        for name, caption in (("Command2", "Вариант I"), ("Command3", "Вариант II"), ("Command4", "Вариант III")):
            spans = []
            for _ in range(runs):
                env = dict(os.environ, DISPLAY=display.name, QT_QPA_PLATFORM="xcb",
                           HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                           XDG_CACHE_HOME=os.path.join(home, ".cache"),
                           XDG_DATA_HOME=os.path.join(home, ".local", "share"),
                           BENCH_PROBE=f"open 0 Form6.Command1,Form6.{name}>")
                env.pop("WAYLAND_DISPLAY", None)
                out = subprocess.run([probe], env=env, capture_output=True, text=True, timeout=60).stdout
                values = dict(word.split("=", 1) for word in out.split() if "=" in word)
                if "clicked_ns" in values and "painted_ns" in values:
                    spans.append((int(values["painted_ns"]) - int(values["clicked_ns"])) / 1e6)
            if spans:
                results[caption] = statistics.median(spans)
    shutil.rmtree(home, ignore_errors=True)
    return results


def verdict(ok):
    return "met" if ok else "MISSED"


def main():
    from pathlib import Path
    build = Path(sys.argv[1]).resolve()
    runs = int(sys.argv[2]) if len(sys.argv) > 2 and sys.argv[2] else 15
    servers = {}
    for key, folder, plain in (("plain", "site", True), ("serve", "site", False),
                               ("bare", "bare-site", True), ("try", "try-site", False)):
        httpd = serve.server(str(build / folder), 0, plain=plain, counting=True)
        threading.Thread(target=httpd.serve_forever, daemon=True).start()
        servers[key] = (httpd, f"http://127.0.0.1:{httpd.server_address[1]}/")

    print("Web edition figures (headless Chromium, software WebGL, from 127.0.0.1)")
    print("  a first visit, the service worker's work included, counted at the server:")
    memory = {}
    for kind, key in (("a plain static server", "plain"), ("dev.sh serve", "serve")):
        httpd, base = servers[key]
        for program in ("vestrel", "pennard"):
            sent, answers, memory[program] = first_visit(httpd, base + program + ".html")
            print(f"    {program:11} from {kind:21} {sent / MB:5.2f} MB in {answers:2} answers"
                  f"  (goal <= 5 MB: {verdict(sent <= 5 * MB)}; aim <= 3.5 MB: {verdict(sent <= 3.5 * MB)})")
    httpd, base = servers["bare"]
    sent, answers, memory["bare window"] = first_visit(httpd, base + "barewindow.html")
    print(f"    {'bare window':11} from {'a plain static server':21} {sent / MB:5.2f} MB in {answers:2} answers")

    print("  WebAssembly memory with the first window up:")
    for name, size in memory.items():
        goal = f"  (goal <= 24 MB: {verdict(0 < size <= 24 * 2**20)})" if name != "bare window" else ""
        print(f"    {name:12} {size / 2**20:5.1f} MiB{goal}")

    pages = {"bare window": servers["bare"][1] + "barewindow.html",
             "vestrel": servers["plain"][1] + "vestrel.html"}
    frames = {name: [] for name in pages}
    for _ in range(runs):
        for name, url in pages.items():
            frames[name].append(first_frame(url))
    median = {name: statistics.median(times) for name, times in frames.items()}
    print(f"  first frame after navigation from a plain static server, 16 Mbit/s, processor {SLOWER}x slower,")
    print(f"  median of {runs} interleaved runs:")
    for name, ms in median.items():
        line = f"    {name:12} {ms:6.0f} ms  (runs {min(frames[name]):.0f}..{max(frames[name]):.0f})"
        if name == "vestrel":
            ratio = ms / median["bare window"]
            line += f"  {ratio:4.2f}x the bare window (goal <= 1.10x: {verdict(ratio <= 1.10)})"
        print(line)

    desktop = desktop_openings(sys.argv[3] if len(sys.argv) > 3 else None)
    print("  opening each variant window (press to painted; the hint box's OK not counted),")
    print("  in the browser and beside it in the desktop build (Xvfb, no window manager, median of 5")
    print("  fresh starts):")
    for caption, to_box, to_window in variant_openings(servers["try"][1]):
        line = (f"    {caption:12} browser: hint box {to_box:5.0f} ms + window {to_window:5.0f} ms"
                f" = {to_box + to_window:5.0f} ms")
        if desktop and caption in desktop:
            line += f"; desktop: {desktop[caption]:5.1f} ms"
        print(line)
    if not desktop:
        print("  (the desktop build's probe program is not built: its openings are not shown)")
    for httpd, _ in servers.values():
        httpd.shutdown()


if __name__ == "__main__":
    main()
