#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Puts the web edition together from a build of the programs for WebAssembly:
    web-site.py BUILD      (BUILD is build-web)
makes BUILD/site (the pages, the programs, their icons, the fonts their windows use, a web app
manifest, a service worker and gzip copies of the large files) and BUILD/package/
vestrel-VERSION-web.zip of that folder, for any static web server. Beside it, for the browser
try and its figures: BUILD/try-site, the same site with the programs built to describe their
windows to the page, and BUILD/bare-site, a bare Qt window started by the same loader."""
import gzip
import hashlib
import json
import logging
import os
import re
import shutil
import subprocess
import sys
import zipfile
from pathlib import Path

from fontTools import subset

ROOT = Path(__file__).resolve().parent.parent
WEB = ROOT / "web"

# The faces the windows are drawn in, as on a Linux desktop: DejaVu Sans for Qt's default face,
# Liberation Sans for "MS Sans Serif" and "Arial", PT Sans for "Trebuchet MS"; only the styles
# the windows use.
FONTS = {
    "DejaVuSans.ttf": "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "LiberationSans-Regular.ttf": "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
    "LiberationSans-Bold.ttf": "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf",
    "LiberationSans-BoldItalic.ttf": "/usr/share/fonts/truetype/liberation2/LiberationSans-BoldItalic.ttf",
    "PTSans-Bold.ttf": "/usr/share/fonts/truetype/paratype/PTS75F.ttf",
}
# Latin, Cyrillic and the punctuation of Russian texts: every letter a pupil may type on a
# Russian or English keyboard layout and every character the programs and Qt's Russian texts use.
UNICODES = ("U+0020-007E,U+00A0-00FF,U+0400-045F,U+2010-2027,U+2030-203A,U+20AC,U+20BD,"
            "U+2116,U+2122,U+2190-2193,U+2212")

PROGRAMS = {
    "vestrel": {"title": "Азбука Морзе", "fonts": list(FONTS), "icon": "vestrel", "folder": "shell"},
    "pennard": {"title": "Сигнальные флаги", "fonts": ["DejaVuSans.ttf"], "icon": "pennard",
                "folder": "flagboard"},
}
# The try's builds of the programs (web/CMakeLists.txt) take the shipped ones' places.
TRY_PROGRAMS = {name: dict(info, folder="web", built=name + "-try") for name, info in PROGRAMS.items()}
BARE_PROGRAMS = {"barewindow": {"title": "Окно Qt", "fonts": [], "icon": "vestrel", "folder": "web"}}
ICON_SIZES = (32, 64, 128, 256)
# Files at least this large get a gzip copy beside them; from ZOPFLI_FROM on it is made by
# zopfli, whose gzip is 4 % smaller than gzip -9 and takes half a minute for a program: it is
# kept in BUILD/gzip-copies by the hash of what it packs.
COMPRESS_FROM = 1024
ZOPFLI_FROM = 100 * 1024


def version():
    text = (ROOT / "CMakeLists.txt").read_text(encoding="utf-8")
    return re.search(r"project\(vestrel VERSION ([0-9.]+)", text).group(1)


def subset_font(source, target):
    logging.getLogger("fontTools").setLevel(logging.ERROR)
    options = subset.Options()
    options.hinting = False  # Qt draws with FreeType's light autohinting, as on the desktop
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    # Kerning alone of the faces' layout features: the others (ligatures, marks, local forms)
    # change nothing in the programs' Russian and Latin texts, and preparing them for each face
    # held the first window back by a tenth on a slow computer.
    options.layout_features = ["kern"]
    options.notdef_outline = True
    font = subset.load_font(source, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=subset.parse_unicodes(UNICODES))
    subsetter.subset(font)
    subset.save_font(font, target, options)


def write(path, text):
    path.write_text(text, encoding="utf-8", newline="\n")


def zopfli_copy(path, copies):
    copy = copies / (hashlib.sha256(path.read_bytes()).hexdigest() + ".gz")
    if not copy.exists():
        copies.mkdir(parents=True, exist_ok=True)
        packed = subprocess.run(["zopfli", "--i5", "-c", str(path)], capture_output=True, check=True).stdout
        partial = copy.with_suffix(".part")
        partial.write_bytes(packed)
        partial.rename(copy)
    return copy


def gzip_copy(path, copies):
    if path.stat().st_size >= ZOPFLI_FROM and shutil.which("zopfli"):
        shutil.copyfile(zopfli_copy(path, copies), str(path) + ".gz")
        return
    with open(path, "rb") as plain, open(str(path) + ".gz", "wb") as packed:
        with gzip.GzipFile(filename="", mode="wb", compresslevel=9, fileobj=packed, mtime=0) as z:
            shutil.copyfileobj(plain, z)


def pack_ahead(build, sites):
    """The programs' zopfli copies, four at a time, before the sites are put together."""
    if not shutil.which("zopfli"):
        return
    from concurrent.futures import ThreadPoolExecutor
    built = {build / info["folder"] / (info.get("built", program) + ext)
             for programs in sites for program, info in programs.items() for ext in (".js", ".wasm")}
    with ThreadPoolExecutor(4) as pool:
        list(pool.map(lambda path: zopfli_copy(path, build / "gzip-copies"),
                      [p for p in built if p.stat().st_size >= ZOPFLI_FROM]))


def compressible(path):
    return path.stat().st_size >= COMPRESS_FROM and path.suffix not in (".png", ".gz", ".zip")


def build_site(build, name, programs, start_page):
    """BUILD/NAME with the given programs; start_page: with the page that links them."""
    site = build / name
    copies = build / "gzip-copies"
    if site.exists():
        shutil.rmtree(site)
    (site / "icons").mkdir(parents=True)
    (site / "fonts").mkdir()
    for font in sorted({f for info in programs.values() for f in info["fonts"]}):
        subset_font(FONTS[font], site / "fonts" / font)
        gzip_copy(site / "fonts" / font, copies)

    for program, info in programs.items():
        built = build / info["folder"] / info.get("built", program)
        for ext in (".js", ".wasm"):
            shutil.copyfile(str(built) + ext, site / (program + ext))
            gzip_copy(site / (program + ext), copies)
        # What the loader fetches, with the sizes of each file and of its gzip copy, for the
        # progress it shows.
        fetched = [program + ".js", program + ".wasm"] + ["fonts/" + f for f in info["fonts"]]
        files = {f: [(site / f).stat().st_size, (site / (f + ".gz")).stat().st_size] for f in fetched}
        page = (WEB / "program.html").read_text(encoding="utf-8")
        page = (page.replace("@PROGRAM@", program).replace("@TITLE@", info["title"])
                .replace("@ICON@", info["icon"])
                .replace("@FONTS@", json.dumps(info["fonts"]))
                .replace("@FILES@", json.dumps(files, separators=(",", ":"))))
        write(site / (program + ".html"), page)
    icons = {info["icon"] for info in programs.values()}
    for icon in icons:
        for size in ICON_SIZES:
            shutil.copyfile(ROOT / "packaging" / "icons" / f"{icon}-{size}.png",
                            site / "icons" / f"{icon}-{size}.png")
        shutil.copyfile(ROOT / "packaging" / "icons" / (icon + ".svg"), site / "icons" / (icon + ".svg"))
    for page in ("site.css", "loader.js") + (("index.html",) if start_page else ()):
        shutil.copyfile(WEB / page, site / page)

    manifest = {
        "name": "Азбука Морзе и сигнальные флаги",
        "short_name": "Азбука Морзе",
        "description": "Учебные программы: азбука Морзе и морские сигнальные флаги",
        "lang": "ru",
        "start_url": "index.html" if start_page else next(iter(programs)) + ".html",
        "scope": "./",
        "display": "standalone",
        "background_color": "#3a6ea5",
        "theme_color": "#3a6ea5",
        "icons": [{"src": f"icons/vestrel-{s}.png", "sizes": f"{s}x{s}", "type": "image/png"}
                  for s in ICON_SIZES] +
                 [{"src": "icons/vestrel.svg", "sizes": "any", "type": "image/svg+xml"}],
    }
    write(site / "manifest.webmanifest", json.dumps(manifest, ensure_ascii=False, indent=2) + "\n")
    for path in list(site.rglob("*")):
        if path.is_file() and not path.with_name(path.name + ".gz").exists() and compressible(path):
            gzip_copy(path, copies)

    # The service worker knows every file of this version by the hash of its bytes: a new
    # version keeps what did not change and fetches the rest when a page asks for it.
    files = sorted(p.relative_to(site).as_posix() for p in site.rglob("*") if p.is_file())
    hashes = {n: hashlib.sha256((site / n).read_bytes()).hexdigest()[:16] for n in files}
    digest = hashlib.sha256(json.dumps(hashes, sort_keys=True).encode()).hexdigest()[:12]
    worker = (WEB / "sw.js").read_text(encoding="utf-8")
    worker = (worker.replace("@VERSION@", version() + "-" + digest)
              .replace("@FILES@", json.dumps(hashes, separators=(",", ":"))))
    write(site / "sw.js", worker)
    gzip_copy(site / "sw.js", copies)
    return site


def build_zip(build, site):
    package = build / "package"
    package.mkdir(exist_ok=True)
    archive = package / f"vestrel-{version()}-web.zip"
    top = f"vestrel-{version()}-web"
    with zipfile.ZipFile(archive, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as z:
        for path in sorted(site.rglob("*")):
            if path.is_file():
                z.write(path, f"{top}/{path.relative_to(site).as_posix()}")
    return archive


def main():
    build = Path(sys.argv[1]).resolve()
    pack_ahead(build, (PROGRAMS, TRY_PROGRAMS, BARE_PROGRAMS))
    site = build_site(build, "site", PROGRAMS, True)
    build_site(build, "try-site", TRY_PROGRAMS, True)
    build_site(build, "bare-site", BARE_PROGRAMS, False)
    archive = build_zip(build, site)
    print(f"Site in {os.path.relpath(site)}, {archive.stat().st_size / 1e6:.1f} MB as "
          f"{os.path.relpath(archive)}")


if __name__ == "__main__":
    main()
