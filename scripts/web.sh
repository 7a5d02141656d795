#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The web edition, for dev.sh web: builds (once) Qt for WebAssembly, both programs and the bare
# Qt window against it, puts build-web/site and build-web/package/vestrel-VERSION-web.zip
# together (and, for the try, build-web/try-site and build-web/bare-site), tries the site in
# headless Chromium and prints its figures. Fails when the try does.
# dev.sh web installs what this needs first.
set -euo pipefail
cd "$(dirname "$0")/.."

VESTREL_WEB_QT=$(bash scripts/web-qt.sh build)
export VESTREL_WEB_QT
# The programs' builds find emscripten through the SDK layout kept beside that Qt, and use
# Debian's emscripten with its own prebuilt cache and node modules.
export EMSDK=$VESTREL_WEB_QT/emsdk
unset EM_CACHE
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

bash scripts/stale-build.sh build-web "$VESTREL_WEB_QT"
/usr/bin/python3 scripts/web-translation.py build-web/qt-translations
cmake --preset web -DVESTREL_QT_TRANSLATIONS="$PWD/build-web/qt-translations" >/dev/null
cmake --build --preset web --parallel "${VESTREL_WEB_JOBS:-8}"
/usr/bin/python3 scripts/web-site.py build-web
/usr/bin/python3 web/try/try_site.py build-web/try-site build-web/shots
# The desktop build's probe program, to print its variant openings beside the browser's.
cmake --preset bench -DBUILD_TESTING=OFF >/dev/null
cmake --build --preset bench --target bench-vestrel >/dev/null
/usr/bin/python3 web/try/figures.py build-web "" build/bench/bench-vestrel
