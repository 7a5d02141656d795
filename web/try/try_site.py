#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Tries the web edition's site in headless Chromium, as a pupil would use it: real clicks and
key presses on the page, the programs' windows read back through the page.
    try_site.py SITE [SHOTS]   (SHOTS: a folder for screenshots of what was seen)
Ends with status 1 and says what failed when anything does."""
import functools
import gzip
import hashlib
import io
import json
import os
import re
import shutil
import sys
import tempfile
import threading
import time
import urllib.error
import urllib.request

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [HERE, os.path.dirname(HERE)]
import browser  # noqa: E402
import firefox  # noqa: E402
import serve  # noqa: E402

# Where a letter of the Russian keyboard layout sits, as the browser reports its key.
RUSSIAN_KEYS = {}
for row, codes in (("йцукенгшщзхъ", "QWERTYUIOP[]"), ("фывапролджэ", "ASDFGHJKL;'"),
                   ("ячсмитьбю", "ZXCVBNM,.")):
    names = {"[": "BracketLeft", "]": "BracketRight", ";": "Semicolon", "'": "Quote",
             ",": "Comma", ".": "Period"}
    vk = {"[": 219, "]": 221, ";": 186, "'": 222, ",": 188, ".": 190}
    for letter, c in zip(row, codes):
        RUSSIAN_KEYS[letter] = (names.get(c, "Key" + c), vk.get(c, ord(c)))

ALT = 1
failures = []


def check(condition, what):
    print(("  ok    " if condition else "  FAIL  ") + what, flush=True)
    if not condition:
        failures.append(what)
    return condition


def type_russian(page, text):
    for letter in text:
        code, vk = RUSSIAN_KEYS[letter.lower()]
        page.key(letter, code, vk, text=letter)


def widget(window, name=None, text=None):
    for w in window["widgets"]:
        if (name is None or w["name"] == name) and (text is None or w.get("text") == text):
            return w
    raise browser.Failure(f"no widget {name or text} in {window['title']}")


def box(page, title, timeout=15):
    """The message box with this title, once it is up and active."""
    return page.wait_for(lambda: next((w for w in page.windows() if w["class"] == "QMessageBox"
                                       and w["title"] == title and w["active"]), None),
                         timeout, f"box {title}")


def box_text(window):
    return [w.get("text", "") for w in window["widgets"] if w["class"] == "QLabel" and w.get("text")]


def answer_box(page, title, button):
    b = box(page, title)
    page.click_widget(widget(b, text=button))
    page.wait_for(lambda: not any(w["title"] == title and w["class"] == "QMessageBox"
                                  for w in page.windows()), 10, f"box {title} to close")
    return b


def try_start_page(page, base):
    print("start page")
    page.navigate(base + "index.html")
    links = page.evaluate("Array.from(document.querySelectorAll('a')).map(a => a.getAttribute('href'))")
    check(links == ["vestrel.html", "pennard.html"], f"links to both programs ({links})")
    check(page.evaluate("document.documentElement.lang") == "ru", "the page is in Russian")


def start(page, base, program):
    page.navigate(base + program + ".html")
    page.wait_for(lambda: page.evaluate("window.programState || ''") == "running", 60, program)


def try_vestrel(page, base, shots):
    print("vestrel")
    start(page, base, "vestrel")
    menu = page.wait_window(title="ГЛАВНОЕ МЕНЮ")
    check(menu["x"] >= 0 and menu["y"] >= 0, f"the main menu is on the page at {menu['x']},{menu['y']}")
    if shots:
        page.screenshot(os.path.join(shots, "vestrel-menu.png"))

    page.click_widget(widget(menu, name="Command1"))
    menu = page.wait_for(lambda: (lambda m: m if m and any(w["name"] == "Command2" for w in m["widgets"])
                                  else None)(page.window(title="ГЛАВНОЕ МЕНЮ")), 10, "variant buttons")
    page.click_widget(widget(menu, name="Command2", text="Вариант I"))
    hint = answer_box(page, "Подсказка", "OK")
    check(box_text(hint)[:1] == ["Напишите слово зашифрованное азбукой Морзе"], "Variant I's hint box")

    variant = page.wait_for(lambda: next((w for w in page.windows() if w["class"] == "DecodingWindow"), None),
                            10, "the Variant I window")
    check(variant["active"], "the Variant I window is active after its hint")
    if shots:
        page.screenshot(os.path.join(shots, "vestrel-variant1.png"))
    # A letter cell's tooltip, as the mouse rests on it.
    cell = next(w for w in variant["widgets"] if w["class"] == "ImageControl" and w["name"] != "pic7")
    page.call("Input.dispatchMouseEvent", type="mouseMoved", x=cell["x"] + 5, y=cell["y"] + 5)
    page.call("Input.dispatchMouseEvent", type="mouseMoved", x=cell["x"] + 8, y=cell["y"] + 8)
    tip = page.wait_for(lambda: next((w for w in page.windows() if w["class"] == "QTipLabel"), None),
                        10, "a letter cell's tooltip")
    check(bool(tip.get("text")), f"a letter cell shows its tooltip ({tip.get('text')})")
    words = ["файл", "АРХИВ", "папка", "нет", "вирус"]
    for step, word in enumerate(words, 1):
        page.wait_for(lambda: widget(page.window(name=variant["name"]), name="Text1")["focus"], 10,
                      f"step {step}: the text box to have the keyboard")
        type_russian(page, word)
        variant = page.window(name=variant["name"])
        check(widget(variant, name="Text1").get("text") == word, f"step {step}: typed {word}")
        if step == 2:
            # The access key of the step button: Alt and the underlined letter.
            code, vk = RUSSIAN_KEYS["д"]
            page.key("д", code, vk, modifiers=ALT)
        else:
            page.click_widget(widget(variant, name=f"Command{step}"))
        verdict = answer_box(page, "Ответ", "OK")
        right = word.lower() in ("файл", "архив", "папка", "ярлык", "вирус")
        check(box_text(verdict)[:1] == ["Правильно!" if right else "Неверно!"],
              f"step {step}: verdict {box_text(verdict)[:1]}")
    result_button = page.wait_for(lambda: next((w for w in page.window(name=variant["name"])["widgets"]
                                                if w["name"] == "Command6"), None), 10, "the result button")
    page.click_widget(result_button)
    result = answer_box(page, "Результат", "OK")
    check(box_text(result)[:1] == ["Ваш результат 4"], f"the result box ({box_text(result)[:1]})")

    # F3 opens the second test of Variant I from its menu.
    page.wait_for(lambda: page.window(name=variant["name"])["active"], 10, "Variant I to be active again")
    page.key("F3", "F3", 114)
    answer_box(page, "Подсказка", "OK")
    second = page.wait_for(lambda: next((w for w in page.windows() if w["class"] == "DecodingWindow"
                                         and w["name"] != variant["name"]), None), 10, "the second test (F3)")
    check(bool(second), f"F3 opens the second test ({second['title']})")
    page.click_widget(widget(second, name="Command14"))
    menu = page.wait_window(title="ГЛАВНОЕ МЕНЮ")

    page.click_widget(widget(menu, name="Command5", text="Выход"))
    ask = box(page, "Выход")
    check(box_text(ask)[:1] == ["Выйти из программы?"], "the exit confirmation")
    buttons = sorted(w.get("text", "") for w in ask["widgets"] if w["class"] == "QPushButton")
    check(buttons == ["&Да", "&Нет"] or buttons == ["Да", "Нет"], f"its buttons in Russian ({buttons})")
    if shots:
        page.screenshot(os.path.join(shots, "vestrel-exit.png"))
    answer_box(page, "Выход", next(b for b in buttons if "Нет" in b))
    time.sleep(0.3)
    check(page.evaluate("window.programState") == "running" and page.window(title="ГЛАВНОЕ МЕНЮ"),
          "«Нет» keeps the program")
    menu = page.window(title="ГЛАВНОЕ МЕНЮ")
    page.click_widget(widget(menu, name="Command5"))
    answer_box(page, "Выход", next(b for b in buttons if "Да" in b))
    page.wait_for(lambda: page.evaluate("window.programState") == "ended", 10, "the program's end")
    notice = page.evaluate("document.getElementById('notice').innerText")
    check("завершена" in notice and "Запустить снова" in notice, "«Да» ends it and the page says so")
    check(page.windows() == [], "no window is left")
    if shots:
        page.screenshot(os.path.join(shots, "vestrel-ended.png"))


def try_double_click(page, base, shots):
    """In Variant II, a double click on a letter cell places its letter once, as one click does;
    two clicks apart place it twice. Compared by the pixels of the window's lower half, where
    the placed letters show."""
    print("double click on a letter cell")

    def answer_row_after(clicks):
        start(page, base, "vestrel")
        menu = page.wait_window(title="ГЛАВНОЕ МЕНЮ")
        page.click_widget(widget(menu, name="Command1"))
        menu = page.wait_for(lambda: (lambda m: m if m and any(w["name"] == "Command3" for w in m["widgets"])
                                      else None)(page.window(title="ГЛАВНОЕ МЕНЮ")), 10, "variant buttons")
        page.click_widget(widget(menu, name="Command3"))
        answer_box(page, "Подсказка", "OK")
        window = page.wait_for(lambda: next((w for w in page.windows() if w["title"] == "ВАРИАНТ 2"), None),
                               10, "the Variant II window")
        cell = min((w for w in window["widgets"] if w["class"] == "ImageControl"),
                   key=lambda w: (w["y"], w["x"]))
        clicks(cell)
        page.call("Input.dispatchMouseEvent", type="mouseMoved", x=1, y=1)
        time.sleep(1.0)
        half = window["height"] // 2
        clip = {"x": window["x"], "y": window["y"] + half, "width": window["width"], "height": half, "scale": 1}
        return page.call("Page.captureScreenshot", format="png", clip=clip)["data"]

    once = answer_row_after(lambda cell: page.click_widget(cell))
    double = answer_row_after(lambda cell: page.click_widget(cell, count=2))
    twice = answer_row_after(lambda cell: (page.click_widget(cell), time.sleep(1.0), page.click_widget(cell)))
    check(double == once, "a double click places the letter once, as one click does")
    check(twice != once, "two clicks apart place it twice")


def try_pennard(page, base, shots):
    print("pennard")
    start(page, base, "pennard")
    board = page.wait_for(lambda: next((w for w in page.windows() if w["class"] == "FlagBoardWindow"), None),
                          30, "the flag board")
    # Each cell that shows a flag is named by what it shows; an empty one says so.
    flags = [w for w in board["widgets"] if w["class"] == "FlagCell"
             and w["accessibleName"] not in ("", "пустая клетка")]
    check(len(flags) == 32, f"pennard shows 32 flags ({len(flags)})")
    if shots:
        page.screenshot(os.path.join(shots, "pennard.png"))


def try_offline(page, base):
    print("offline, after a first visit")
    start(page, base, "vestrel")
    wait_kept(page)
    page.call("Network.enable")
    page.call("Network.emulateNetworkConditions", offline=True, latency=0, downloadThroughput=-1,
              uploadThroughput=-1)
    try:
        start(page, base, "vestrel")
        check(bool(page.wait_window(title="ГЛАВНОЕ МЕНЮ")), "vestrel opens with the network gone")
    finally:
        page.call("Network.emulateNetworkConditions", offline=False, latency=0, downloadThroughput=-1,
                  uploadThroughput=-1)


def try_unable_browsers(base):
    print("browsers that cannot run the programs")
    cases = (
        ("no WebAssembly", "delete window.WebAssembly;", "WebAssembly"),
        ("no WebGL", "HTMLCanvasElement.prototype.getContext = function () { return null; };", "WebGL"),
        ("scripts off", None, "сценарии"),
    )
    for what, script, word in cases:
        with browser.Browser() as b:
            page = b.page()
            if script:
                page.add_script(script)
            else:
                page.call("Emulation.setScriptExecutionDisabled", value=True)
            page.call("Page.navigate", url=base + "vestrel.html")
            time.sleep(1.5)
            page.call("Emulation.setScriptExecutionDisabled", value=False)
            notice = page.evaluate("document.getElementById('notice').innerText")
            check(word in notice, f"{what}: the page says what is needed ({notice.splitlines()[0]})")


def try_sharp(base, shots):
    print("device pixel ratio 2")
    with browser.Browser(scale=2) as b:
        page = b.page()
        start(page, base, "vestrel")
        page.wait_window(title="ГЛАВНОЕ МЕНЮ")
        ratio = page.evaluate("(function () { var c = document.getElementById('canvas'); "
                              "return c.width / c.clientWidth; })()")
        check(ratio == 2, f"the windows are drawn in device pixels ({ratio} per page pixel)")
        if shots:
            time.sleep(0.5)
            page.screenshot(os.path.join(shots, "vestrel-menu-dpr2.png"))


MB = 1000 * 1000


def wait_kept(page):
    page.wait_for(lambda: page.evaluate("window.siteKept === true"), 30, "the site's files to be kept")


def served(site, handler=None, plain=False):
    """A counting server of the site on a free port, and its address."""
    httpd = serve.server(str(site), 0, plain=plain, counting=True)
    if handler:
        httpd.RequestHandlerClass = functools.partial(serve.counted(handler), directory=str(site))
    threading.Thread(target=httpd.serve_forever, daemon=True).start()
    return httpd, f"http://127.0.0.1:{httpd.server_address[1]}/"


def sent_twice(counts):
    return sorted(p for p, c in counts.items() if c["answers"].count(200) > 1)


def try_downloads(site):
    """A first visit of each program, the service worker's work included, as the server counts
    it: at most 5 MB, no file twice, nothing of the other program; a second visit sends nothing
    but the worker's check for a new version."""
    print("downloads, counted at the server")
    for kind, plain in (("a plain static server", True), ("dev.sh serve", False)):
        httpd, base = served(site, plain=plain)
        for program, other in (("vestrel", "pennard"), ("pennard", "vestrel")):
            with browser.Browser() as b:
                page = b.page()
                start(page, base, program)
                wait_kept(page)
                time.sleep(0.5)
                counts = httpd.take_counts()
                total = sum(c["bytes"] for c in counts.values())
                check(total <= 5 * MB, f"{kind}: a first visit of {program} sends {total / MB:.2f} MB (<= 5 MB)")
                check(sent_twice(counts) == [], f"{kind}, {program}: no file is sent twice {sent_twice(counts)}")
                theirs = sorted(p for p in counts if p.startswith("/" + other + "."))
                check(theirs == [], f"{kind}, {program}: nothing of {other} is fetched {theirs}")
                start(page, base, program)
                time.sleep(0.5)
                again = {p: c for p, c in httpd.take_counts().items() if 200 in c["answers"] and p != "/sw.js"}
                check(again == {}, f"{kind}, {program}: a second visit fetches nothing again {sorted(again)}")
        httpd.shutdown()


def try_validators(site):
    """dev.sh serve asks the browser to check a file again each time, and answers such a check
    with "not modified" while the file is unchanged, the compressed copy as the plain one."""
    print("dev.sh serve's validators")
    httpd, base = served(site)

    def status(name, headers):
        try:
            with urllib.request.urlopen(urllib.request.Request(base + name, headers=headers)) as r:
                r.read()
                return r.status, r.headers
        except urllib.error.HTTPError as error:
            return error.code, error.headers

    try:
        tags = {}
        for name, encoding in (("vestrel.html", "gzip"), ("vestrel.html", "identity"), ("vestrel.wasm.gz", "gzip")):
            _, headers = status(name, {"Accept-Encoding": encoding})
            tag, modified = headers.get("ETag"), headers.get("Last-Modified")
            tags[name, encoding] = tag
            check(bool(tag and modified) and "no-cache" in (headers.get("Cache-Control") or ""),
                  f"{name} ({encoding}) goes out with no-cache, an ETag and a date")
            for asked in ({"If-None-Match": tag or ""}, {"If-Modified-Since": modified or ""}):
                code = status(name, {"Accept-Encoding": encoding, **asked})[0]
                check(code == 304, f"{name} ({encoding}), checked by {next(iter(asked))}: {code}")
        # A browser that kept the compressed copy must not be told it holds the plain one.
        code = status("vestrel.html", {"Accept-Encoding": "identity",
                                       "If-None-Match": tags["vestrel.html", "gzip"] or ""})[0]
        check(code == 200, f"the compressed copy's tag does not stand for the plain copy ({code})")
    finally:
        httpd.shutdown()


# What a page shows while it loads: every text of the notice and the bar's value, in turn.
NOTICES = """
(function () {
    window.__notices = [];
    new MutationObserver(function () {
        var notice = document.getElementById("notice");
        var bar = notice && notice.querySelector("progress");
        var text = notice ? notice.innerText.replace(/\\s+/g, " ").trim() : "";
        var last = window.__notices[window.__notices.length - 1];
        if (!last || last.text !== text)
            window.__notices.push({ text: text, value: bar ? bar.getAttribute("value") : null });
    }).observe(document, { subtree: true, childList: true, characterData: true, attributes: true });
})();
"""


def try_progress(site):
    """On a 16 Mbit/s line the page shows the download's bar with figures in Russian that grow
    to the whole, then a word while the program is prepared."""
    print("progress while downloading")
    httpd, base = served(site, plain=True)
    with browser.Browser() as b:
        page = b.page()
        page.add_script(NOTICES)
        page.call("Network.enable")
        page.call("Network.emulateNetworkConditions", offline=False, latency=20,
                  downloadThroughput=16e6 / 8, uploadThroughput=4e6 / 8)
        start(page, base, "vestrel")
        seen = page.evaluate("window.__notices")
    httpd.shutdown()
    figures = [re.search(r"(\d+),(\d) из (\d+),(\d) МБ", n["text"]) for n in seen]
    figures = [(int(f[1] + f[2]), int(f[3] + f[4])) for f in figures if f]
    check(len(figures) >= 5, f"the figures change as the bytes arrive ({len(figures)} of them)")
    check(figures == sorted(figures) and len({whole for _, whole in figures}) == 1,
          f"they grow towards one whole ({figures[:1]}..{figures[-1:]})")
    check(bool(figures) and figures[-1][0] == figures[-1][1], "and reach it")
    check(any(n["value"] is not None for n in seen), "a bar shows how far the download is")
    check(any("Подготовка программы" in n["text"] for n in seen), "a word while the program is prepared")


def try_from_file(site):
    """Opened from a file, the page says that the programs open from a web server, and how."""
    print("opened from a file")
    with browser.Browser() as b:
        page = b.page()
        page.navigate("file://" + os.path.abspath(os.path.join(site, "vestrel.html")))
        notice = page.evaluate("document.getElementById('notice').innerText")
    check("веб-сервер" in notice and "школьном" in notice and "bash scripts/dev.sh serve" in notice,
          f"it names the school's server and dev.sh serve ({notice.splitlines()[0]})")


class GzipEncodingHandler(serve.PlainHandler):
    """A server that sends a .gz copy as the file it holds (Apache's AddEncoding gzip .gz)."""

    def end_headers(self):
        if self.path.split("?")[0].endswith(".gz"):
            self.send_header("Content-Encoding", "gzip")
        super().end_headers()


class CompressingHandler(serve.PlainHandler):
    """A server that compresses every answer, the .gz copies too."""

    def send_head(self):
        f = super().send_head()
        if f is None or not hasattr(f, "read"):
            return f
        data = gzip.compress(f.read())
        f.close()
        return io.BytesIO(data)

    def send_header(self, keyword, value):
        if keyword.lower() == "content-length":
            return
        super().send_header(keyword, value)

    def end_headers(self):
        if getattr(self, "_headers_buffer", None) and b" 200 " in self._headers_buffer[0]:
            super().send_header("Content-Encoding", "gzip")
        super().end_headers()


def try_compressing_servers(site):
    """Servers that unpack or pack on their own hand the loader bytes it must not unpack twice."""
    print("servers that compress on their own")
    for what, handler in (("a .gz copy sent with Content-Encoding", GzipEncodingHandler),
                          ("every answer compressed, the .gz copies too", CompressingHandler)):
        httpd, base = served(site, handler=handler)
        try:
            with browser.Browser() as b:
                page = b.page()
                start(page, base, "vestrel")
                check(bool(page.wait_window(title="ГЛАВНОЕ МЕНЮ")), f"{what}: vestrel starts")
        except browser.Failure as error:
            check(False, f"{what}: {error}")
        finally:
            httpd.shutdown()


def try_plain_copies(site):
    """A browser that cannot unpack gzip, and a site put up without its .gz copies: the page
    fetches the plain files and the program starts."""
    print("plain copies")
    bare = tempfile.mkdtemp(prefix="vestrel-site-")
    try:
        shutil.copytree(site, bare, dirs_exist_ok=True, ignore=shutil.ignore_patterns("*.gz"))
        for what, folder, script in (("no DecompressionStream", site, "delete window.DecompressionStream;"),
                                     ("no .gz copies on the server", bare, None)):
            httpd, base = served(folder, plain=True)
            try:
                with browser.Browser() as b:
                    page = b.page()
                    if script:
                        page.add_script(script)
                    start(page, base, "vestrel")
                    check(bool(page.wait_window(title="ГЛАВНОЕ МЕНЮ")), f"{what}: vestrel starts")
                fetched = sorted(p for p in httpd.take_counts() if p.endswith(".gz") or p.endswith(".wasm"))
                check("/vestrel.wasm" in fetched, f"{what}: from the plain copies ({fetched})")
            except browser.Failure as error:
                check(False, f"{what}: {error}")
            finally:
                httpd.shutdown()
    finally:
        shutil.rmtree(bare, ignore_errors=True)


def new_version(folder, name, addition):
    """The site in folder as its next version: `addition` appended to one of its files (and its
    .gz copy), the service worker's version and hashes made anew as web-site.py makes them."""
    path = os.path.join(folder, name)
    with open(path, "a", encoding="utf-8") as f:
        f.write(addition)
    if os.path.exists(path + ".gz"):
        with open(path, "rb") as plain:
            data = gzip.compress(plain.read(), mtime=0)
        with open(path + ".gz", "wb") as packed:
            packed.write(data)
    worker_path = os.path.join(folder, "sw.js")
    with open(worker_path, encoding="utf-8") as f:
        worker = f.read()
    files = json.loads(re.search(r"var FILES = (\{.*?\});", worker).group(1))
    for changed in (name, name + ".gz"):
        if changed in files:
            with open(os.path.join(folder, changed), "rb") as f:
                files[changed] = hashlib.sha256(f.read()).hexdigest()[:16]
    worker = re.sub(r'var VERSION = "([^"]*)"', r'var VERSION = "\1-next"', worker)
    worker = re.sub(r"var FILES = \{.*?\};", "var FILES = " + json.dumps(files) + ";", worker)
    with open(worker_path, "w", encoding="utf-8") as f:
        f.write(worker)


def try_new_version(site):
    """A new version of the site replaces the kept one once: while a page of the old one is open
    nothing changes; the page opened after it has the new files, of which only the changed one
    is fetched; the old store is gone and a later visit fetches nothing."""
    print("a new version of the site")
    folder = tempfile.mkdtemp(prefix="vestrel-site-")
    try:
        shutil.copytree(site, folder, dirs_exist_ok=True)
        httpd, base = served(folder, plain=True)
        with browser.Browser() as b:
            page = b.page()
            start(page, base, "vestrel")
            wait_kept(page)
            old = page.evaluate("caches.keys()", await_promise=True)
            # Python's server tells a changed file by its time, to the second.
            time.sleep(1.1)
            new_version(folder, "site.css", "\nbody.program { outline-color: rgb(1, 2, 3); }\n")
            httpd.take_counts()
            start(page, base, "vestrel")
            page.wait_for(lambda: page.evaluate(
                "navigator.serviceWorker.getRegistration().then(r => !!(r && r.waiting))", await_promise=True),
                30, "the new version to wait")
            colour = "getComputedStyle(document.body).outlineColor"
            check(page.evaluate(colour) != "rgb(1, 2, 3)", "a page opened while the old version runs keeps it")
            page.navigate("about:blank")
            time.sleep(1.0)
            start(page, base, "vestrel")
            wait_kept(page)
            check(page.evaluate(colour) == "rgb(1, 2, 3)", "the next page has the new version's files")
            counts = httpd.take_counts()
            fetched = sorted(p for p, c in counts.items() if 200 in c["answers"])
            check(fetched == ["/site.css", "/sw.js"], f"only the changed file is fetched, once ({fetched})")
            stores = page.evaluate("caches.keys()", await_promise=True)
            check(len(stores) == 1 and stores != old, f"the old store is dropped ({old} -> {stores})")
            start(page, base, "vestrel")
            time.sleep(0.5)
            again = sorted(p for p, c in httpd.take_counts().items() if 200 in c["answers"] and p != "/sw.js")
            check(again == [], f"a later visit fetches nothing ({again})")
        httpd.shutdown()
    finally:
        shutil.rmtree(folder, ignore_errors=True)
def text_of(page, window_name, widget_name="Text1"):
    """The text of a window's text box, or None when the window is not on the page."""
    window = page.window(name=window_name)
    return widget(window, name=widget_name).get("text") if window else None


def open_variant1(page, base):
    """vestrel started afresh, its Variant I window open with the text box holding the keyboard."""
    start(page, base, "vestrel")
    menu = page.wait_window(title="ГЛАВНОЕ МЕНЮ")
    page.click_widget(widget(menu, name="Command1"))
    menu = page.wait_for(lambda: (lambda m: m if m and any(w["name"] == "Command2" for w in m["widgets"])
                                  else None)(page.window(title="ГЛАВНОЕ МЕНЮ")), 10, "variant buttons")
    page.click_widget(widget(menu, name="Command2"))
    answer_box(page, "Подсказка", "OK")
    variant = page.wait_for(lambda: next((w for w in page.windows() if w["class"] == "DecodingWindow"), None),
                            10, "the Variant I window")
    page.wait_for(lambda: widget(page.window(name=variant["name"]), name="Text1")["focus"], 10,
                  "the text box to have the keyboard")
    return variant


def compose(page, steps, commit):
    """An input method at work: each step shows what is being composed, the commit ends it."""
    for text in steps:
        page.call("Input.imeSetComposition", text=text, selectionStart=len(text), selectionEnd=len(text))
    page.call("Input.insertText", text=commit)


def try_typing(page, base, shots):
    """Text reaches the text boxes however the browser delivers it: as key presses, as text
    (on-screen keyboards, dictation) and from an input method's composition, each once."""
    print("every kind of typing")
    variant = open_variant1(page, base)
    name = variant["name"]
    type_russian(page, "фа")
    check(text_of(page, name) == "фа", f"key presses type each letter once ({text_of(page, name)})")
    page.call("Input.insertText", text="й")
    check(text_of(page, name) == "фай", f"text from the browser's text input arrives ({text_of(page, name)})")
    page.call("Input.imeSetComposition", text="к", selectionStart=1, selectionEnd=1)
    page.call("Input.imeSetComposition", text="л", selectionStart=1, selectionEnd=1)
    time.sleep(0.2)
    check(text_of(page, name) == "фай", f"a composition is not typed before it is committed ({text_of(page, name)})")
    page.call("Input.insertText", text="л")
    check(text_of(page, name) == "файл", f"a committed composition arrives once ({text_of(page, name)})")
    check(page.evaluate("Array.from(document.getElementById('screen').querySelectorAll('*'))"
                        ".map(e => (e.value || '') + e.textContent).join('')") == "",
          "nothing typed is left behind in the page")
    # An on-screen keyboard's delete key comes as an edit of the text, not as a key press.
    page.evaluate("document.activeElement.dispatchEvent(new InputEvent('beforeinput', "
                  "{inputType: 'deleteContentBackward', cancelable: true, bubbles: true}))")
    check(text_of(page, name) == "фай", f"an on-screen keyboard's delete takes a letter back ({text_of(page, name)})")
    page.call("Input.insertText", text="л")
    page.click_widget(widget(page.window(name=name), name="Command1"))
    verdict = answer_box(page, "Ответ", "OK")
    check(box_text(verdict)[:1] == ["Правильно!"], f"the typed word is judged right ({box_text(verdict)[:1]})")

    start(page, base, "pennard")
    board = page.wait_for(lambda: next((w for w in page.windows() if w["class"] == "FlagBoardWindow"), None),
                          30, "the flag board")
    page.click_widget(widget(board, name="Text1"))
    page.key("End", "End", 35)
    before = text_of(page, board["name"])
    compose(page, ["с", "сиг"], "сигнал")
    page.call("Input.insertText", text=" 1")
    check(text_of(page, board["name"]) == before + "сигнал 1",
          f"pennard's text box takes composed and inserted text ({text_of(page, board['name'])})")


def try_focus(page, base, shots):
    """A click on a window gives the program the keyboard back, also after the page took it."""
    print("focus")
    variant = open_variant1(page, base)
    name = variant["name"]
    text_box = widget(variant, name="Text1")
    cases = (
        ("blur()", lambda: page.evaluate("document.activeElement.blur()")),
        ("a click beside the program",
         lambda: page.evaluate("(function () { var b = document.createElement('button'); b.id = 'outside'; "
                               "b.style = 'position:fixed;right:0;bottom:0;z-index:9'; "
                               "document.body.appendChild(b); b.focus(); })()")),
    )
    for what, lose_focus in cases:
        lose_focus()
        check(not page.evaluate("document.getElementById('screen').contains(document.activeElement)"),
              f"{what}: the program lost the keyboard")
        typed = text_of(page, name)
        time.sleep(0.6)  # apart from the last click, which would make this one a double click
        page.click_widget(text_box)
        type_russian(page, "я")
        check(text_of(page, name) == typed + "я", f"{what}: a click on the window gives the keyboard back")


def leave_question(page, leave):
    """Whether leaving the page (reload, closing, back) asks first; the question is answered
    "stay". Returns whether it was asked."""
    page.events.clear()
    page.evaluate("setTimeout(function () { %s }, 0)" % leave)
    event = page.wait_event(("Page.javascriptDialogOpening", "Page.frameNavigated"), 5)
    if not event or event["method"] == "Page.frameNavigated":
        return False
    check(event["params"]["type"] == "beforeunload", "it is the browser's leave question")
    page.call("Page.handleJavaScriptDialog", accept=False)
    return True


def try_leaving(page, base, shots):
    """Leaving during a test asks first; before any answer and after the program's end, not."""
    print("leaving the page")
    # Whatever the part before left on the page is left without a question.
    start(page, base, "vestrel")
    page.leave_when_asked = False
    try:
        ask_before_leaving(page, base)
    finally:
        page.leave_when_asked = True


def ask_before_leaving(page, base):
    menu = page.wait_window(title="ГЛАВНОЕ МЕНЮ")
    page.click_widget(widget(menu, name="Command1"))
    check(not leave_question(page, "location.reload()"), "a reload before any test asks nothing")
    open_variant1(page, base)
    check(not leave_question(page, "location.reload()"), "a test only opened asks nothing")
    variant = open_variant1(page, base)
    type_russian(page, "ф")
    for what, leave in (("a reload", "location.reload()"), ("back", "history.back()"),
                        ("another page", "location.href = 'index.html'")):
        check(leave_question(page, leave), f"{what} during a test asks first")
        check(page.evaluate("window.programState") == "running" and text_of(page, variant["name"]) == "ф",
              f"{what}: staying keeps the test as it was")
    page.click_widget(widget(page.window(name=variant["name"]), name="Command14"))
    menu = page.wait_window(title="ГЛАВНОЕ МЕНЮ")
    page.click_widget(widget(menu, name="Command5"))
    answer_box(page, "Выход", next(w.get("text") for w in box(page, "Выход")["widgets"]
                                   if w["class"] == "QPushButton" and "Да" in w.get("text", "")))
    page.wait_for(lambda: page.evaluate("window.programState") == "ended", 10, "the program's end")
    check(not leave_question(page, "location.reload()"), "after «Да» the ended page asks nothing")


def frame_of(window):
    """The frame Qt draws around a window on the page: 4 pixels of border, an 18-pixel title bar."""
    return {"x": window["x"] - 4, "y": window["y"] - 26, "width": window["width"] + 8,
            "height": window["height"] + 30}


def placed_inside(frame, width, height):
    """Inside the page; along a side where the window is larger than the page, from its edge."""
    return all(frame[at] == 0 if frame[size] > limit else
               0 <= frame[at] and frame[at] + frame[size] <= limit
               for at, size, limit in (("x", "width", width), ("y", "height", height)))


def overlaps(a, b):
    return (a["x"] < b["x"] + b["width"] and b["x"] < a["x"] + a["width"]
            and a["y"] < b["y"] + b["height"] and b["y"] < a["y"] + a["height"])


def in_view(item, width, height):
    return (item["x"] >= 0 and item["y"] >= 0 and item["x"] + item["width"] <= width
            and item["y"] + item["height"] <= height)


def press(page, window_name, widget_name, width, height):
    """Presses a push button as a pupil with a mouse does; one out of view is first given the
    keyboard focus with Tab, which brings it into view where the window scrolls."""
    item = page.wait_for(lambda: next((w for w in page.window(name=window_name)["widgets"]
                                       if w["name"] == widget_name), None), 10, widget_name)
    for _ in range(40):
        if in_view(item, width, height):
            break
        page.key("Tab", "Tab", 9)
        item = widget(page.window(name=window_name), name=widget_name)
    check(in_view(item, width, height), f"{widget_name} can be reached at {width}x{height}")
    page.click_widget(item)


def check_reachable(page, window_name, width, height):
    """Every push button and text box of the window can be given the keyboard with Tab and is
    then in view on the page, where a click reaches it too."""
    def tab_to(name):
        for _ in range(40):
            item = widget(page.window(name=window_name), name=name)
            if item["focus"]:
                return item
            page.key("Tab", "Tab", 9)
        return item

    window = page.window(name=window_name)
    had_focus = next((w["name"] for w in window["widgets"] if w["focus"]), None)
    for item in [w for w in window["widgets"] if w["class"] in ("QPushButton", "QLineEdit") and w["enabled"]]:
        item = tab_to(item["name"])
        check(item["focus"] and in_view(item, width, height),
              f"«{window['title']}» {item['name']} is reached by Tab and in view at {width}x{height}")
    if had_focus:
        tab_to(had_focus)


def try_page_area(base, shots, width, height):
    """The page is the screen: every window lies inside it, new windows leave the main menu's
    bars in view, a message box stands over its window, a maximised window fills the page, a
    window comes back inside when the page gets smaller, and a pupil finishes Variant I."""
    print(f"page area {width}x{height}")
    with browser.Browser(width=width, height=height) as b:
        page = b.page()

        def page_size(w, h):
            page.call("Emulation.setDeviceMetricsOverride", width=w, height=h, deviceScaleFactor=1,
                      mobile=False)

        page_size(width, height)
        start(page, base, "vestrel")
        menu = page.wait_window(title="ГЛАВНОЕ МЕНЮ")
        check(page.evaluate("[innerWidth, innerHeight]") == [width, height], "the page has the size asked for")
        check(placed_inside(frame_of(menu), width, height), "the main menu lies inside the page")
        page.click_widget(widget(menu, name="Command1"))
        page.wait_for(lambda: any(w["name"] == "Command2" for w in page.window(title="ГЛАВНОЕ МЕНЮ")["widgets"]),
                      10, "variant buttons")
        check_reachable(page, menu["name"], width, height)
        # Its title and menu bars: from the frame's top to the client area's.
        bars = dict(frame_of(menu), height=widget(menu, name="client")["y"] - frame_of(menu)["y"])
        # The menu bar's entries, left to right: "Об авторах", "Помощь", ...
        for offset, title in ((45, "Авторы"), (120, "Помощь")):
            page.click(menu["x"] + offset, menu["y"] + 9)
            info = page.wait_window(title=title, timeout=10)
            check(placed_inside(frame_of(info), width, height), f"«{title}» lies inside the page")
            check(not overlaps(frame_of(info), bars), f"«{title}» leaves the main menu's bars in view")
            page.wait_for(lambda: page.window(title=title)["active"], 10, f"«{title}» to be active")
            check_reachable(page, info["name"], width, height)
        if shots:
            page.screenshot(os.path.join(shots, f"page-{width}x{height}-menu.png"))
        for title in ("Авторы", "Помощь"):
            page.click_widget(widget(page.window(title=title), text="Закрыть"))
            page.wait_for(lambda: not page.window(title=title), 10, f"«{title}» to close")

        variant = open_variant1(page, base)
        check(placed_inside(frame_of(variant), width, height),
              f"Variant I lies inside the page, from its top-left where it is larger ({frame_of(variant)})")
        name = variant["name"]
        check_reachable(page, name, width, height)
        for step, word in enumerate(["файл", "архив", "папка", "ярлык", "вирус"], 1):
            page.wait_for(lambda: widget(page.window(name=name), name="Text1")["focus"], 10,
                          f"step {step}: the text box to have the keyboard")
            type_russian(page, word)
            press(page, name, f"Command{step}", width, height)
            verdict, under = frame_of(box(page, "Ответ")), frame_of(page.window(name=name))
            middle = {"x": verdict["x"] + verdict["width"] // 2, "y": verdict["y"] + verdict["height"] // 2,
                      "width": 1, "height": 1}
            check(overlaps(middle, under) and placed_inside(verdict, width, height),
                  f"step {step}: the answer box stands over Variant I, inside the page ({verdict})")
            answer_box(page, "Ответ", "OK")
        press(page, name, "Command6", width, height)
        result = answer_box(page, "Результат", "OK")
        check(box_text(result)[:1] == ["Ваш результат 5"], f"a pupil finishes Variant I ({box_text(result)[:1]})")
        if shots:
            page.screenshot(os.path.join(shots, f"page-{width}x{height}-variant1.png"))
        press(page, name, "Command14", width, height)
        menu = page.wait_window(title="ГЛАВНОЕ МЕНЮ")

        # Variant II can be maximised with its title bar's button: its frame then fills the page.
        page.click_widget(widget(menu, name="Command3"))
        answer_box(page, "Подсказка", "OK")
        frame = frame_of(page.wait_window(title="ВАРИАНТ 2", timeout=10))
        page.click(frame["x"] + frame["width"] - 30, frame["y"] + 13)
        time.sleep(0.5)
        maximised = frame_of(page.window(title="ВАРИАНТ 2"))
        check(maximised == {"x": 0, "y": 0, "width": width, "height": height},
              f"a maximised window fills the page exactly ({maximised})")
        page.click(maximised["x"] + maximised["width"] - 30, maximised["y"] + 13)
        time.sleep(0.5)

        # The browser's window made smaller: the windows shown come back inside the page.
        smaller = (width * 3 // 4, height * 3 // 4)
        page_size(*smaller)
        time.sleep(1.0)
        for w in page.windows():
            check(placed_inside(frame_of(w), *smaller),
                  f"«{w['title']}» comes back inside a page of {smaller[0]}x{smaller[1]} ({frame_of(w)})")
        check(page.evaluate("[scrollX, scrollY]") == [0, 0], "the page itself never scrolls")


def try_firefox(base, shots):
    """The same pupil in Firefox ESR: the start page, the main menu, an answer in Variant I, its
    verdict, and the question a reload then asks."""
    print("Firefox ESR")
    with firefox.Firefox() as fx:
        page = fx.page()
        try:
            try_start_page(page, base)
            variant = open_variant1(page, base)
            type_russian(page, "файл")
            check(text_of(page, variant["name"]) == "файл", f"Firefox: typed файл ({text_of(page, variant['name'])})")
            page.click_widget(widget(page.window(name=variant["name"]), name="Command1"))
            verdict = answer_box(page, "Ответ", "OK")
            check(box_text(verdict)[:1] == ["Правильно!"], f"Firefox: the verdict ({box_text(verdict)[:1]})")
            check(page.leave_question("location.reload()"), "Firefox: a reload during the test asks first")
            check(text_of(page, variant["name"]) is not None, "Firefox: staying keeps the test on the page")
            if shots:
                page.screenshot(os.path.join(shots, "firefox-variant1.png"))
        except browser.Failure:
            if shots:
                page.screenshot(os.path.join(shots, "try_firefox-failed.png"))
            print("\n".join("    console: " + line for line in page.console[-15:]))
            raise


def main():
    site = sys.argv[1]
    shots = sys.argv[2] if len(sys.argv) > 2 else None
    if shots:
        os.makedirs(shots, exist_ok=True)
    httpd = serve.server(site, 0)
    threading.Thread(target=httpd.serve_forever, daemon=True).start()
    base = f"http://127.0.0.1:{httpd.server_address[1]}/"
    print(f"Trying {site} in headless Chromium")
    with browser.Browser() as b:
        page = b.page()
        for part in (try_start_page, try_vestrel, try_double_click, try_pennard, try_typing, try_focus,
                     try_leaving, try_offline):
            try:
                part(page, base) if part in (try_start_page, try_offline) else part(page, base, shots)
            except browser.Failure as error:
                check(False, f"{part.__name__}: {error}")
                if shots:
                    page.screenshot(os.path.join(shots, part.__name__ + "-failed.png"))
                print("\n".join("    console: " + line for line in page.console[-15:]))
    for part in (try_unable_browsers, lambda base: try_sharp(base, shots),
                 lambda base: try_page_area(base, shots, 1366, 625),
                 lambda base: try_page_area(base, shots, 1024, 457),
                 lambda base: try_firefox(base, shots)):
        try:
            part(base)
        except browser.Failure as error:
            check(False, f"{error}")
    for part in (try_validators, try_downloads, try_progress, try_from_file, try_compressing_servers,
                 try_plain_copies, try_new_version):
        try:
            part(site)
        except browser.Failure as error:
            check(False, f"{part.__name__}: {error}")
    httpd.shutdown()
    if failures:
        print(f"The web try failed: {len(failures)} check(s)")
        return 1
    print("The web try passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
