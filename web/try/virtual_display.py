# SPDX-License-Identifier: GPL-3.0-or-later
"""A private X display from scripts/virtual-display.sh, held for as long as a with block lasts:
the helper runs `cat` on it and ends the display, and whatever else it started, once its input
closes, which it also does when this process ends in any way."""
import os
import select
import subprocess
import time

HELPER = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))),
                      "scripts", "virtual-display.sh")


class Failure(Exception):
    pass


class VirtualDisplay:
    """VirtualDisplay(size="1280x1024", wm=None, env=None): .name is ":N" once started."""

    def __init__(self, size="1280x1024", depth=24, wm=None, bus=False, env=None):
        options = ["--size", size, "--depth", str(depth), "--wm", wm or "none"]
        if bus:
            options.append("--bus")
        # In a process group of its own, so that a terminal's Ctrl-C reaches this process first,
        # which then ends the display in order.
        self.helper = subprocess.Popen(["bash", HELPER, *options, "--print-display", "--", "cat"],
                                       stdin=subprocess.PIPE, stdout=subprocess.PIPE, env=env,
                                       start_new_session=True)
        line = b""
        deadline = time.monotonic() + 30
        while not line.endswith(b"\n"):
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self.helper.stdout], [], [], left)[0]:
                self.close()
                raise Failure("the virtual display did not start in time")
            chunk = os.read(self.helper.stdout.fileno(), 64)
            if not chunk:
                self.close()
                raise Failure("the virtual display did not start")
            line += chunk
        self.name = line.decode().strip()

    def close(self):
        if self.helper.poll() is None:
            self.helper.stdin.close()
            try:
                self.helper.wait(15)
            except subprocess.TimeoutExpired:
                self.helper.terminate()
                try:
                    self.helper.wait(15)
                except subprocess.TimeoutExpired:
                    self.helper.kill()
                    self.helper.wait()
        for stream in (self.helper.stdin, self.helper.stdout):
            if not stream.closed:
                stream.close()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
