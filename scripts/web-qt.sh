#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Qt for WebAssembly, built with Debian's emscripten from Debian's own source of qt6-base, at the
# version of the Qt installed here (which serves as the host Qt: moc, rcc, uic).
#   web-qt.sh prefix   prints where that Qt is (or will be) installed
#   web-qt.sh build    builds it unless already built, then prints where it is
# The build is kept outside the checkout, in ${XDG_CACHE_HOME:-~/.cache}/vestrel (or
# $VESTREL_CACHE_DIR), under a name made of Qt's version and a hash of the options and patches,
# so every checkout on this machine shares it. Needs: dpkg-dev, a deb-src entry for qt6-base,
# emscripten and qt6-base-dev (dev.sh web installs them).
#
# Five changes are made to Qt's source before it is built (scripts/web-qt-patches/):
# - the event dispatcher waits for more events only when the thread has none posted that can be
#   sent now, as Qt's other dispatchers decide; it looked at every posted event, deferred
#   deletes of an outer loop among them, so a message box's exec() never waited and the page
#   froze;
# - the platform plugin carries no fonts of its own: the site ships the faces the windows use;
# - show() leaves a window as it is instead of making it fill the page, so windows float on the
#   page as on a desktop;
# - text the browser delivers as text rather than key presses (input methods, on-screen
#   keyboards, dictation) reaches the focused widget, and a press on the canvas gives it the
#   keyboard again after the page took the focus elsewhere;
# - a maximised window's frame, title bar included, fills the page exactly: its client area
#   alone was as tall as the page, so its bottom hung below it.
set -euo pipefail
cd "$(dirname "$0")/.."

host_prefix=/usr
toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
patches=scripts/web-qt-patches

# Only what the two programs use: Core, Gui, Widgets, with the platform plugin, built for size.
# No threads (a page served as plain files cannot have them); asyncify lets a message box's
# exec() wait for its answer as on the desktop.
options=(
    -platform wasm-emscripten -release -static -optimize-size
    -nomake examples -nomake tests
    -no-feature-thread -device-option QT_EMSCRIPTEN_ASYNCIFY=1
    -qt-zlib -qt-libpng -qt-freetype -qt-harfbuzz -qt-pcre
    -no-libjpeg -no-gif -no-ico
    -no-icu -no-dbus -no-openssl -no-zstd -no-glib -no-fontconfig
    -no-feature-sql -no-feature-network -no-feature-printsupport -no-feature-concurrent
    -no-feature-xml -no-feature-vulkan -no-feature-testlib
    # Parts of Core, Gui and Widgets that the programs never show but that Qt links in all the
    # same, because the parts they do use refer to them (style sheets, graphics scenes,
    # markdown and animations in labels, the widgets the accessibility layer knows by name).
    -no-feature-style-stylesheet -no-feature-graphicsview -no-feature-mimetype-database
    -no-feature-textmarkdownreader -no-feature-textmarkdownwriter -no-feature-textodfwriter
    -no-feature-movie -no-feature-pdf -no-feature-imageformat_bmp -no-feature-imageformat_ppm
    -no-feature-imageformat_xbm -no-feature-undocommand -no-feature-systemtrayicon
    -no-feature-sessionmanager -no-feature-mdiarea -no-feature-calendarwidget
    -no-feature-datetimeedit -no-feature-dial -no-feature-lcdnumber -no-feature-toolbox
    -no-feature-fontcombobox -no-feature-keysequenceedit -no-feature-textbrowser
    -no-feature-syntaxhighlighter -no-feature-columnview -no-feature-filedialog
    -no-feature-colordialog -no-feature-fontdialog -no-feature-wizard -no-feature-inputdialog
    -no-feature-errormessage -no-feature-progressdialog
)

emscripten_version=$(dpkg-query -W -f='${Version}' emscripten 2>/dev/null || echo none)
hash=$( { printf '%s\n' "${options[@]}" "$emscripten_version"; cat "$patches"/*.patch; } |
        sha256sum | cut -c1-12)
# shellcheck source=scripts/qt-cache.sh
source scripts/qt-cache.sh
qt_cache_open wasm "$hash" "${1:-}"
qt_fetch_source WebAssembly
for p in "$patches"/*.patch; do
    patch -d "$src" -p1 <"$p" >>"$log" 2>&1 || {
        echo "web-qt.sh: $p does not apply to Qt $host_version" >&2
        exit 1
    }
done

# Qt's configure finds emscripten in the layout of the Emscripten SDK: $EMSDK/.emscripten names
# the folder, under $EMSDK, that holds emcc. One is made of links to Debian's emscripten and
# kept beside the Qt it built, for the programs' builds.
emsdk=$prefix/emsdk
mkdir -p "$emsdk/upstream/emscripten"
echo "EMSCRIPTEN_ROOT = 'upstream/emscripten'" >"$emsdk/.emscripten"
for f in /usr/share/emscripten/*; do
    ln -s "$f" "$emsdk/upstream/emscripten/"
done
for tool in emcc em++ emar emranlib emcmake emconfigure emmake emsize em-config; do
    [ -e "/usr/bin/$tool" ] && ln -s "/usr/bin/$tool" "$emsdk/upstream/emscripten/$tool"
done
export EMSDK=$emsdk
# Debian's emscripten uses its prebuilt, frozen cache; a cache of one's own would be empty.
unset EM_CACHE
# Emscripten's scripts need Debian's node modules (acorn) also under another node.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# The host Qt's CMake files, in this machine's multiarch folder.
host_cmake_dir=$host_prefix/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake
qt_configure "${options[@]}" -qt-host-path "$host_prefix" -- \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DQT_HOST_PATH_CMAKE_DIR="$host_cmake_dir"
qt_build_and_install "${VESTREL_WEB_QT_JOBS:-8}" WebAssembly
