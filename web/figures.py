#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The web edition's figures, each with its goal, measured in headless Chromium against a bare
Qt for WebAssembly window built with the same Qt and options (its page is Qt's own):
- the download of each page as it goes over the wire (gzip copies served as they are);
- the first frame after navigation from a local server, median of interleaved runs, each in a
  browser of its own with nothing kept from an earlier run;
- the opening of each variant window, from the press on its button to the box its load steps
  show painted, and from the press on that box's button to the window painted.
    figures.py BUILD [RUNS]     (BUILD is build-web)"""
import gzip
import os
import shutil
import statistics
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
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
    ["pointerdown", "mousedown"].forEach(function (type) {
        document.addEventListener(type, function (e) { window.__press = e.timeStamp; }, true);
    });
})();
"""

MB = 1000 * 1000


def bare_site(build):
    """The bare window with Qt's own page and loader, its large files compressed as the site's."""
    site = build / "bare-site"
    if site.exists():
        shutil.rmtree(site)
    site.mkdir()
    for name in ("barewindow.html", "barewindow.js", "barewindow.wasm", "qtloader.js", "qtlogo.svg"):
        shutil.copyfile(build / "web" / name, site / name)
        if (site / name).stat().st_size >= 1024:
            with open(site / name, "rb") as plain, open(str(site / name) + ".gz", "wb") as packed:
                with gzip.GzipFile(filename="", mode="wb", compresslevel=9, fileobj=packed, mtime=0) as z:
                    shutil.copyfileobj(plain, z)
    return site


def load(url, bytes_too=False):
    """Opens url in a fresh browser; returns the first frame's time in ms after navigation and
    the bytes the page fetched."""
    with browser.Browser() as b:
        page = b.page()
        page.add_script(PROBE)
        page.call("Network.enable")
        page.call("Page.navigate", url=url)
        first = page.wait_for(lambda: page.evaluate("window.__firstDraw"), 60, "the first frame")
        fetched = 0
        if bytes_too:
            time.sleep(1.0)
            page.evaluate("1")  # lets the last network events in
            fetched = sum(e["params"]["encodedDataLength"] for e in page.events
                          if e.get("method") == "Network.loadingFinished")
        return first, fetched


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
    if not probe or not os.access(probe, os.X_OK) or not shutil.which("Xvfb"):
        return None
    number = next(n for n in range(200, 300) if not os.path.exists(f"/tmp/.X{n}-lock"))
    display = subprocess.Popen(["Xvfb", f":{number}", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    results = {}
    try:
        deadline = time.time() + 10
        while not os.path.exists(f"/tmp/.X11-unix/X{number}") and time.time() < deadline:
            time.sleep(0.1)
        for name, caption in (("Command2", "Вариант I"), ("Command3", "Вариант II"), ("Command4", "Вариант III")):
            spans = []
            for _ in range(runs):
                env = dict(os.environ, DISPLAY=f":{number}", QT_QPA_PLATFORM="xcb",
                           BENCH_PROBE=f"open 0 Form6.Command1,Form6.{name}>")
                env.pop("WAYLAND_DISPLAY", None)
                out = subprocess.run([probe], env=env, capture_output=True, text=True, timeout=60).stdout
                values = dict(word.split("=", 1) for word in out.split() if "=" in word)
                if "clicked_ns" in values and "painted_ns" in values:
                    spans.append((int(values["painted_ns"]) - int(values["clicked_ns"])) / 1e6)
            if spans:
                results[caption] = statistics.median(spans)
    finally:
        display.terminate()
        display.wait()
    return results


def verdict(ok):
    return "met" if ok else "MISSED"


def main():
    from pathlib import Path
    build = Path(sys.argv[1]).resolve()
    runs = int(sys.argv[2]) if len(sys.argv) > 2 and sys.argv[2] else 7
    site, bare = build / "site", bare_site(build)
    servers = []
    bases = {}
    for key, folder in (("site", site), ("bare", bare)):
        httpd = serve.server(str(folder), 0)
        threading.Thread(target=httpd.serve_forever, daemon=True).start()
        servers.append(httpd)
        bases[key] = f"http://127.0.0.1:{httpd.server_address[1]}/"
    pages = {"bare window": bases["bare"] + "barewindow.html",
             "vestrel": bases["site"] + "vestrel.html",
             "pennard": bases["site"] + "pennard.html"}

    print("Web edition figures (headless Chromium, software WebGL, from 127.0.0.1)")
    sizes = {name: load(url, bytes_too=True)[1] for name, url in pages.items()}
    print("  download of each page, compressed as served:")
    for name, size in sizes.items():
        if name == "bare window":
            print(f"    {name:12} {size / MB:5.2f} MB")
        else:
            ratio = size / sizes["bare window"]
            print(f"    {name:12} {size / MB:5.2f} MB  {ratio:4.2f}x the bare window "
                  f"(goal <= 1.25x: {verdict(ratio <= 1.25)}; goal <= 5 MB: {verdict(size <= 5 * MB)})")

    frames = {name: [] for name in pages}
    for _ in range(runs):
        for name, url in pages.items():
            frames[name].append(load(url)[0])
    median = {name: statistics.median(times) for name, times in frames.items()}
    print(f"  first frame after navigation, median of {runs} interleaved runs:")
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
    for caption, to_box, to_window in variant_openings(bases["site"]):
        line = (f"    {caption:12} browser: hint box {to_box:5.0f} ms + window {to_window:5.0f} ms"
                f" = {to_box + to_window:5.0f} ms")
        if desktop and caption in desktop:
            line += f"; desktop: {desktop[caption]:5.1f} ms"
        print(line)
    if not desktop:
        print("  (the desktop build's probe program is not built: its openings are not shown)")
    for httpd in servers:
        httpd.shutdown()


if __name__ == "__main__":
    main()
