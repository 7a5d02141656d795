#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Serves the web edition's site folder on one address.
    serve.py SITE [PORT] [ADDRESS]
As a web server set up for the site would, it sends a file's compressed copy (file.gz) with
Content-Encoding to a browser that takes gzip, and asks the browser to check each file again on
every use (no-cache) with a validator (ETag, Last-Modified), so that an unchanged file costs a
304 answer instead of its bytes. The browser tries and figures also serve the site as a plain
static server does (Python's own http.server), and count the bytes each file cost."""
import email.utils
import http.server
import os
import sys
import threading
from functools import partial

TYPES = {
    ".wasm": "application/wasm",
    ".js": "text/javascript",
    ".html": "text/html; charset=utf-8",
    ".css": "text/css",
    ".ttf": "font/ttf",
    ".png": "image/png",
    ".svg": "image/svg+xml",
    ".webmanifest": "application/manifest+json",
    ".zip": "application/zip",
    ".gz": "application/gzip",
}


class Handler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, format, *args):
        pass

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path):
            self.send_error(404, "Not found")
            return None
        encoding = None
        sent = path
        packed = os.path.isfile(path + ".gz")
        if packed and "gzip" in self.headers.get("Accept-Encoding", ""):
            sent, encoding = path + ".gz", "gzip"
        f = open(sent, "rb")
        stat = os.fstat(f.fileno())
        # One tag per copy: the plain and the compressed copy of a file are different bytes.
        tag = f'"{stat.st_size:x}-{stat.st_mtime_ns:x}{"-" + encoding if encoding else ""}"'
        modified = email.utils.formatdate(stat.st_mtime, usegmt=True)
        if self.unchanged(tag, stat.st_mtime):
            f.close()
            self.send_response(304)
            self.send_validators(tag, modified, packed)
            self.end_headers()
            return None
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(os.path.splitext(path)[1], "application/octet-stream"))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Content-Length", str(stat.st_size))
        self.send_validators(tag, modified, packed)
        self.end_headers()
        return f

    def unchanged(self, tag, mtime):
        tags = self.headers.get("If-None-Match")
        if tags is not None:
            return tag in (t.strip() for t in tags.split(",")) or tags.strip() == "*"
        since = self.headers.get("If-Modified-Since")
        if since:
            try:
                return int(mtime) <= email.utils.parsedate_to_datetime(since).timestamp()
            except (TypeError, ValueError):
                return False
        return False

    def send_validators(self, tag, modified, packed):
        self.send_header("Cache-Control", "no-cache")
        self.send_header("ETag", tag)
        self.send_header("Last-Modified", modified)
        if packed:
            self.send_header("Vary", "Accept-Encoding")


class PlainHandler(http.server.SimpleHTTPRequestHandler):
    """Python's own static server, as a school might start it: every file as it is on disk."""

    def log_message(self, format, *args):
        pass


class CountedWrites:
    """The connection's writer, adding what goes out to the server's count for the request."""

    def __init__(self, inner, handler):
        self.inner, self.handler = inner, handler

    def write(self, data):
        self.handler.server.count(getattr(self.handler, "path", ""), len(data))
        return self.inner.write(data)

    def __getattr__(self, name):
        return getattr(self.inner, name)


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def __init__(self, *args, **kwargs):
        super().__init__(*args, **kwargs)
        self.lock = threading.Lock()
        self.sent = {}

    def _entry(self, path):
        return self.sent.setdefault(path.split("?")[0], {"bytes": 0, "answers": []})

    def count(self, path, size):
        with self.lock:
            self._entry(path)["bytes"] += size

    def answered(self, path, code):
        with self.lock:
            self._entry(path)["answers"].append(code)

    def take_counts(self):
        """What was sent since the last call: {path: {"bytes": n, "answers": [status, ...]}}."""
        with self.lock:
            counts, self.sent = self.sent, {}
        return counts

    def handle_error(self, request, client_address):
        # A browser that leaves a page (or stops a download) closes its connections.
        if not isinstance(sys.exc_info()[1], (ConnectionResetError, BrokenPipeError)):
            super().handle_error(request, client_address)


def counted(handler):
    class Counted(handler):
        def setup(self):
            super().setup()
            self.wfile = CountedWrites(self.wfile, self)

        def send_response(self, code, message=None):
            self.server.answered(self.path, code)
            super().send_response(code, message)

    return Counted


def server(site, port=8080, address="127.0.0.1", plain=False, counting=False):
    """A server of the site folder (port 0: a free one). plain: as Python's own http.server
    serves it; counting: it keeps what it sent for each path (take_counts)."""
    handler = PlainHandler if plain else Handler
    if counting:
        handler = counted(handler)
    return Server((address, port), partial(handler, directory=site))


if __name__ == "__main__":
    site = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8080
    address = sys.argv[3] if len(sys.argv) > 3 else "127.0.0.1"
    httpd = server(site, port, address)
    print(f"Serving {site} at http://{address}:{httpd.server_address[1]}/ (Ctrl+C stops)", flush=True)
    try:
        httpd.serve_forever()
    except KeyboardInterrupt:
        pass
