#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Puts the web edition together from a build of the programs for WebAssembly:
    web-site.py BUILD      (BUILD is build-web)
makes BUILD/site (the pages, the programs, their icons, the fonts their windows use, a web app
manifest, a service worker and gzip copies of the large files) and BUILD/package/
vestrel-VERSION-web.zip of that folder, for any static web server."""
import gzip
import hashlib
import json
import logging
import os
import re
import shutil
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
    "vestrel": {"title": "Азбука Морзе", "fonts": list(FONTS)},
    "pennard": {"title": "Сигнальные флаги", "fonts": ["DejaVuSans.ttf"]},
}
ICON_SIZES = (32, 64, 128, 256)
# Files at least this large get a gzip copy beside them.
COMPRESS_FROM = 1024


def version():
    text = (ROOT / "CMakeLists.txt").read_text(encoding="utf-8")
    return re.search(r"project\(vestrel VERSION ([0-9.]+)", text).group(1)


def subset_font(source, target):
    logging.getLogger("fontTools").setLevel(logging.ERROR)
    options = subset.Options()
    options.hinting = False  # Qt draws with FreeType's light autohinting, as on the desktop
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.layout_features = ["*"]
    options.notdef_outline = True
    font = subset.load_font(source, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=subset.parse_unicodes(UNICODES))
    subsetter.subset(font)
    subset.save_font(font, target, options)


def write(path, text):
    path.write_text(text, encoding="utf-8", newline="\n")


def build_site(build):
    site = build / "site"
    if site.exists():
        shutil.rmtree(site)
    (site / "icons").mkdir(parents=True)
    (site / "fonts").mkdir()

    folders = {"vestrel": build / "shell", "pennard": build / "flagboard"}
    for program, info in PROGRAMS.items():
        for ext in (".js", ".wasm"):
            shutil.copyfile(folders[program] / (program + ext), site / (program + ext))
        page = (WEB / "program.html").read_text(encoding="utf-8")
        page = (page.replace("@PROGRAM@", program).replace("@TITLE@", info["title"])
                .replace("@FONTS@", ", ".join(json.dumps(f) for f in info["fonts"]))
                .replace("@PRELOADS@", "\n".join(
                    f'<link rel="preload" href="fonts/{f}" as="fetch" type="font/ttf" crossorigin>'
                    for f in info["fonts"])))
        write(site / (program + ".html"), page)
        for size in ICON_SIZES:
            name = f"{program}-{size}.png"
            shutil.copyfile(ROOT / "packaging" / "icons" / name, site / "icons" / name)
        shutil.copyfile(ROOT / "packaging" / "icons" / (program + ".svg"),
                        site / "icons" / (program + ".svg"))
    for name in ("index.html", "site.css", "start.js", "loader.js"):
        shutil.copyfile(WEB / name, site / name)
    for name, source in FONTS.items():
        subset_font(source, site / "fonts" / name)

    manifest = {
        "name": "Азбука Морзе и сигнальные флаги",
        "short_name": "Азбука Морзе",
        "description": "Учебные программы: азбука Морзе и морские сигнальные флаги",
        "lang": "ru",
        "start_url": "index.html",
        "scope": "./",
        "display": "standalone",
        "background_color": "#3a6ea5",
        "theme_color": "#3a6ea5",
        "icons": [{"src": f"icons/vestrel-{s}.png", "sizes": f"{s}x{s}", "type": "image/png"}
                  for s in ICON_SIZES] +
                 [{"src": "icons/vestrel.svg", "sizes": "any", "type": "image/svg+xml"}],
    }
    write(site / "manifest.webmanifest", json.dumps(manifest, ensure_ascii=False, indent=2) + "\n")

    files = sorted(p.relative_to(site).as_posix() for p in site.rglob("*") if p.is_file())
    digest = hashlib.sha256()
    for name in files:
        digest.update(name.encode() + b"\0" + (site / name).read_bytes())
    worker = (WEB / "sw.js").read_text(encoding="utf-8")
    worker = (worker.replace("@VERSION@", version() + "-" + digest.hexdigest()[:12])
              .replace("@FILES@", ", ".join(json.dumps("./" + n) for n in ["", *files])))
    write(site / "sw.js", worker)
    files.append("sw.js")

    for name in files:
        path = site / name
        if path.stat().st_size >= COMPRESS_FROM and path.suffix != ".png":
            with open(path, "rb") as plain, open(str(path) + ".gz", "wb") as packed:
                with gzip.GzipFile(filename="", mode="wb", compresslevel=9, fileobj=packed, mtime=0) as z:
                    shutil.copyfileobj(plain, z)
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
    site = build_site(build)
    archive = build_zip(build, site)
    print(f"Site in {os.path.relpath(site)}, {archive.stat().st_size / 1e6:.1f} MB as "
          f"{os.path.relpath(archive)}")


if __name__ == "__main__":
    main()
