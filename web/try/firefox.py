# SPDX-License-Identifier: GPL-3.0-or-later
"""Debian's Firefox ESR on a virtual display of its own (xvfb), driven through WebDriver BiDi,
for the web edition's try. Its page answers as browser.Page does, so the try's steps serve
both browsers."""
import base64
import json
import os
import re
import shutil
import signal
import subprocess
import tempfile
import time

import websocket

import browser
import virtual_display

FIREFOX = os.environ.get("VESTREL_FIREFOX", "firefox-esr")

# WebDriver's codes for the keys that type no character.
SPECIAL_KEYS = {"Enter": "\ue007", "Tab": "\ue004", "Backspace": "\ue003", "Escape": "\ue00c",
                **{f"F{n}": chr(0xe031 + n - 1) for n in range(1, 13)}}
ALT_KEY = "\ue00a"

# A profile that starts quietly: no first-run pages, no updates or studies, and WebGL on a
# display without graphics hardware (Mesa's software renderer).
PREFERENCES = {
    "webgl.force-enabled": True,
    "browser.shell.checkDefaultBrowser": False,
    "browser.startup.homepage_override.mstone": "ignore",
    "browser.aboutwelcome.enabled": False,
    "datareporting.policy.dataSubmissionEnabled": False,
    "app.update.auto": False,
    "app.normandy.enabled": False,
    "toolkit.telemetry.reportingpolicy.firstRun": False,
    "browser.tabs.warnOnClose": False,
}


class Firefox:
    """One Firefox, in a process group of its own, on a virtual display of its own, ended
    together."""

    def __init__(self, width=1280, height=900):
        self.home = tempfile.mkdtemp(prefix="vestrel-firefox-")
        self.processes = []
        self.display = None
        try:
            self._start(width, height)
        except BaseException:
            self.close()
            raise

    def _start(self, width, height):
        try:
            self.display = virtual_display.VirtualDisplay(size=f"{width}x{height}", depth=24)
        except virtual_display.Failure as failure:
            raise browser.Failure(str(failure))
        profile = os.path.join(self.home, "profile")
        os.makedirs(profile)
        with open(os.path.join(profile, "user.js"), "w") as f:
            for name, value in PREFERENCES.items():
                f.write(f"user_pref({json.dumps(name)}, {json.dumps(value)});\n")
        # Mesa finds its shader cache by the XDG folders or the account's home, not HOME.
        env = dict(os.environ, DISPLAY=self.display.name, HOME=self.home,
                   XDG_CONFIG_HOME=os.path.join(self.home, ".config"),
                   XDG_CACHE_HOME=os.path.join(self.home, ".cache"),
                   XDG_DATA_HOME=os.path.join(self.home, ".local", "share"),
                   XDG_RUNTIME_DIR=self.home, MOZ_CRASHREPORTER_DISABLE="1")
        self.log = open(os.path.join(self.home, "firefox.log"), "w+")
        firefox = subprocess.Popen([FIREFOX, "--profile", profile, "--no-remote",
                                    "--remote-debugging-port", "0", "--width", str(width),
                                    "--height", str(height), "about:blank"],
                                   env=env, stdout=self.log, stderr=subprocess.STDOUT,
                                   start_new_session=True)
        self.processes.append(firefox)
        deadline = time.time() + 60
        while True:
            self.log.seek(0)
            found = re.search(r"WebDriver BiDi listening on (ws://\S+)", self.log.read())
            if found:
                self.url = found.group(1) + "/session"
                return
            if time.time() > deadline or firefox.poll() is not None:
                raise browser.Failure("Firefox did not start")
            time.sleep(0.1)

    def page(self):
        return FirefoxPage(self.url)

    def close(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                os.killpg(process.pid, signal.SIGTERM)
                try:
                    process.wait(15)
                except subprocess.TimeoutExpired:
                    os.killpg(process.pid, signal.SIGKILL)
                    process.wait()
        self.processes = []
        if self.display:
            self.display.close()
            self.display = None
        if getattr(self, "log", None):
            self.log.close()
        shutil.rmtree(self.home, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


class FirefoxPage(browser.Page):
    """The tab Firefox opened, with the calls the try makes on a Chromium page."""

    def __init__(self, url):
        self.ws = websocket.create_connection(url, timeout=60, suppress_origin=True)
        self.next_id = 0
        self.events = []
        self.console = []
        # The browser's "leave the page?" question is left for the try to answer.
        self.call("session.new", capabilities={
            "alwaysMatch": {"unhandledPromptBehavior": {"beforeUnload": "ignore"}}})
        self.call("session.subscribe", events=["log.entryAdded", "browsingContext.userPromptOpened"])
        self.context = self.call("browsingContext.getTree")["contexts"][0]["context"]

    def _handle(self, message):
        if message.get("method") == "log.entryAdded":
            self.console.append(message["params"].get("text", ""))
        else:
            self.events.append(message)

    def call(self, method, **params):
        self.next_id += 1
        ident = self.next_id
        self.ws.send(json.dumps({"id": ident, "method": method, "params": params}))
        while True:
            message = json.loads(self.ws.recv())
            if message.get("id") == ident:
                if message.get("type") == "error":
                    raise browser.Failure(f"{method}: {message.get('error')} {message.get('message')}")
                return message.get("result", {})
            self._handle(message)

    def evaluate(self, expression, await_promise=False):
        # Values come back as JSON text, which reads the same as Chromium's returned values.
        wrapped = (f"Promise.resolve({expression}).then(v => JSON.stringify(v))" if await_promise
                   else f"JSON.stringify({expression})")
        result = self.call("script.evaluate", expression=wrapped, awaitPromise=await_promise,
                           target={"context": self.context})
        if result.get("type") == "exception":
            details = result.get("exceptionDetails", {})
            raise browser.Failure(f"{expression}: {details.get('text')}")
        value = result["result"]
        return json.loads(value["value"]) if value.get("type") == "string" else None

    def navigate(self, url):
        self.events.clear()
        self.call("browsingContext.navigate", context=self.context, url=url, wait="complete")

    def leave_question(self, leave):
        """Whether leaving the page this way asks first; the question is answered "stay"."""
        self.events.clear()
        self.evaluate("setTimeout(function () { %s }, 0)" % leave)
        deadline = time.time() + 5
        while time.time() < deadline:
            asked = [e for e in self.events if e.get("method") == "browsingContext.userPromptOpened"]
            if asked:
                self.call("browsingContext.handleUserPrompt", context=self.context, accept=False)
                return asked[0]["params"]["type"] == "beforeunload"
            time.sleep(0.1)
            self.evaluate("1")  # reads the events that came meanwhile
        return False

    def click(self, x, y, count=1):
        actions = [{"type": "pointerMove", "x": int(x), "y": int(y)}]
        for _ in range(count):
            actions += [{"type": "pointerDown", "button": 0}, {"type": "pointerUp", "button": 0}]
        self.call("input.performActions", context=self.context,
                  actions=[{"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"},
                            "actions": actions}])

    def key(self, key, code, keycode, text="", modifiers=0):
        value = SPECIAL_KEYS.get(key, key)
        actions = [{"type": "keyDown", "value": value}, {"type": "keyUp", "value": value}]
        if modifiers & 1:
            actions = ([{"type": "keyDown", "value": ALT_KEY}] + actions +
                       [{"type": "keyUp", "value": ALT_KEY}])
        self.call("input.performActions", context=self.context,
                  actions=[{"type": "key", "id": "keyboard", "actions": actions}])

    def screenshot(self, path):
        data = self.call("browsingContext.captureScreenshot", context=self.context)["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))
