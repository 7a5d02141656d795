# SPDX-License-Identifier: GPL-3.0-or-later
"""Headless Chromium driven through its remote-debugging protocol (Debian's chromium and
python3-websocket), for the web edition's try and its figures."""
import base64
import json
import os
import shutil
import subprocess
import tempfile
import threading
import time

import websocket

CHROMIUM = os.environ.get("VESTREL_CHROMIUM", "chromium")


class Failure(Exception):
    pass


class Browser:
    """One headless Chromium with a profile of its own, removed when it ends."""

    def __init__(self, scale=1, width=1280, height=900):
        self.profile = tempfile.mkdtemp(prefix="vestrel-chromium-")
        args = [
            CHROMIUM, "--headless=new", "--remote-debugging-port=0",
            f"--user-data-dir={self.profile}",
            # Qt for WebAssembly draws with WebGL: software GL where there is no GPU.
            "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
            "--disable-background-networking", "--disable-component-update", "--disable-sync",
            "--no-first-run", "--no-default-browser-check", "--disable-extensions",
            "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
            f"--window-size={width},{height}", f"--force-device-scale-factor={scale}",
            "about:blank",
        ]
        if os.geteuid() == 0:
            args.insert(1, "--no-sandbox")  # Chromium's sandbox refuses to run as root
        # Chromium keeps its crash reports, dconf and GL shader caches in the home and XDG
        # folders whatever the profile: a home of its own inside the profile, removed with it.
        home = os.path.join(self.profile, "home")
        env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                   XDG_CACHE_HOME=os.path.join(home, ".cache"),
                   XDG_DATA_HOME=os.path.join(home, ".local", "share"))
        self.process = subprocess.Popen(args, env=env, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        deadline = time.time() + 30
        while not os.path.exists(port_file) or os.path.getsize(port_file) == 0:
            if time.time() > deadline or self.process.poll() is not None:
                self.close()
                raise Failure("Chromium did not start")
            time.sleep(0.05)
        time.sleep(0.1)
        with open(port_file) as f:
            self.port = int(f.readline())
        self.width, self.height = width, height

    def page(self):
        import urllib.request
        with urllib.request.urlopen(f"http://127.0.0.1:{self.port}/json/list") as r:
            targets = json.load(r)
        target = next(t for t in targets if t["type"] == "page")
        return Page(target["webSocketDebuggerUrl"])

    def close(self):
        if getattr(self, "process", None) and self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        shutil.rmtree(self.profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


class Page:
    def __init__(self, url):
        # Without an Origin header, as Chromium takes connections from local tools.
        self.ws = websocket.create_connection(url, timeout=60, suppress_origin=True)
        self.next_id = 0
        self.events = []
        self.console = []
        self.lock = threading.Lock()
        # Told to go elsewhere, the page goes, as a pupil who answers the browser's "leave the
        # page?" with leave; a try that looks at the question sets this to False.
        self.leave_when_asked = True
        self.call("Page.enable")
        self.call("Runtime.enable")

    def _handle(self, message):
        method = message.get("method")
        if method == "Runtime.consoleAPICalled":
            text = " ".join(str(a.get("value", a.get("description", ""))) for a in message["params"]["args"])
            self.console.append(text)
        elif method == "Runtime.exceptionThrown":
            self.console.append("exception: " + json.dumps(message["params"]["exceptionDetails"])[:500])
        else:
            self.events.append(message)
            if (method == "Page.javascriptDialogOpening" and message["params"]["type"] == "beforeunload"
                    and self.leave_when_asked):
                self.next_id += 1
                self.ws.send(json.dumps({"id": self.next_id, "method": "Page.handleJavaScriptDialog",
                                         "params": {"accept": True}}))

    def call(self, method, **params):
        self.next_id += 1
        ident = self.next_id
        self.ws.send(json.dumps({"id": ident, "method": method, "params": params}))
        while True:
            message = json.loads(self.ws.recv())
            if message.get("id") == ident:
                if "error" in message:
                    raise Failure(f"{method}: {message['error']}")
                return message.get("result", {})
            self._handle(message)

    def wait_event(self, methods, timeout):
        """The first of these events to come within the timeout, or None; sends nothing, so it
        also waits while the page is held by one of the browser's own questions."""
        deadline = time.time() + timeout
        self.ws.settimeout(0.2)
        try:
            while True:
                for event in self.events:
                    if event.get("method") in methods:
                        return event
                if time.time() > deadline:
                    return None
                try:
                    self._handle(json.loads(self.ws.recv()))
                except websocket.WebSocketTimeoutException:
                    pass
        finally:
            self.ws.settimeout(60)

    def evaluate(self, expression, await_promise=False):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=await_promise)
        if "exceptionDetails" in result:
            raise Failure(f"{expression}: {result['exceptionDetails'].get('text')} "
                          f"{result['exceptionDetails'].get('exception', {}).get('description', '')}")
        return result["result"].get("value")

    def navigate(self, url):
        self.events.clear()
        self.call("Page.navigate", url=url)
        self.wait_for(lambda: self.evaluate("document.readyState") == "complete", 30, "page load")

    def wait_for(self, condition, timeout, what):
        deadline = time.time() + timeout
        while True:
            value = condition()
            if value:
                return value
            if time.time() > deadline:
                raise Failure(f"timed out waiting for {what}")
            time.sleep(0.05)

    def add_script(self, source):
        self.call("Page.addScriptToEvaluateOnNewDocument", source=source)

    # The program's windows, as the page's program describes them.
    def windows(self):
        return self.evaluate("(function () { var windows = []; if (window.program) "
                             "window.program.describeWindows(function (w) { windows = w; }); "
                             "return windows; })()")

    def window(self, title=None, name=None):
        for w in self.windows():
            if (title is None or w.get("title") == title) and (name is None or w.get("name") == name):
                return w
        return None

    def wait_window(self, timeout=30, **what):
        return self.wait_for(lambda: self.window(**what), timeout, f"window {what}")

    def click(self, x, y, count=1):
        for n in range(1, count + 1):
            self.call("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y)
            self.call("Input.dispatchMouseEvent", type="mousePressed", x=x, y=y, button="left",
                      buttons=1, clickCount=n)
            self.call("Input.dispatchMouseEvent", type="mouseReleased", x=x, y=y, button="left",
                      buttons=0, clickCount=n)

    def click_widget(self, widget, count=1):
        self.click(widget["x"] + widget["width"] / 2, widget["y"] + widget["height"] / 2, count)

    def key(self, key, code, keycode, text="", modifiers=0):
        common = dict(key=key, code=code, windowsVirtualKeyCode=keycode, nativeVirtualKeyCode=keycode,
                      modifiers=modifiers)
        self.call("Input.dispatchKeyEvent", type="keyDown" if text else "rawKeyDown", text=text,
                  unmodifiedText=text, **common)
        self.call("Input.dispatchKeyEvent", type="keyUp", **common)

    def type_text(self, text):
        # Each letter as the keyboard sends it: a key press carrying the letter's text.
        for ch in text:
            self.key(ch, "", 0, text=ch)

    def screenshot(self, path):
        data = self.call("Page.captureScreenshot", format="png")["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))
