#!/usr/bin/env bash
# Qt for WebAssembly, built with Debian's emscripten from Debian's own source of qt6-base, at the
# version of the Qt installed here (which serves as the host Qt: moc, rcc, uic).
#   web-qt.sh prefix   prints where that Qt is (or will be) installed
#   web-qt.sh build    builds it unless already built, then prints where it is
# The build is kept outside the checkout, in ${XDG_CACHE_HOME:-~/.cache}/vestrel (or
# $VESTREL_CACHE_DIR), under a name made of Qt's version and a hash of the options and patches,
# so every checkout on this machine shares it. Needs: dpkg-dev, a deb-src entry for qt6-base,
# emscripten and qt6-base-dev (dev.sh web installs them).
#
# Three changes are made to Qt's source before it is built (scripts/web-qt-patches/):
# - the event dispatcher waits for more events only when the thread has none posted that can be
#   sent now, as Qt's other dispatchers decide; it looked at every posted event, deferred
#   deletes of an outer loop among them, so a message box's exec() never waited and the page
#   froze;
# - the platform plugin carries no fonts of its own: the site ships the faces the windows use;
# - show() leaves a window as it is instead of making it fill the page, so windows float on the
#   page as on a desktop.
set -euo pipefail
cd "$(dirname "$0")/.."

host_prefix=/usr
host_cmake_dir=/usr/lib/x86_64-linux-gnu/cmake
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
)

host_version=$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null || true)
if [ -z "$host_version" ]; then
    echo "web-qt.sh: qt6-base-dev is not installed" >&2
    exit 1
fi
emscripten_version=$(dpkg-query -W -f='${Version}' emscripten 2>/dev/null || echo none)
hash=$( { printf '%s\n' "${options[@]}" "$emscripten_version"; cat "$patches"/*.patch; } |
        sha256sum | cut -c1-12)
cache=${VESTREL_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/vestrel}
name=qt-${host_version//[^A-Za-z0-9.]/_}-wasm-$hash
prefix=$cache/$name

case "${1:-}" in
prefix)
    echo "$prefix"
    exit 0
    ;;
build) ;;
*)
    echo "usage: $0 prefix|build" >&2
    exit 2
    ;;
esac

mkdir -p "$cache"
# One build at a time, even when two checkouts ask at once.
exec 9>"$cache/$name.lock"
flock 9

if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

work=$cache/$name.work
log=$cache/$name.log
rm -rf "$prefix" "$work"
mkdir -p "$work/src" "$work/build"
start=$(date +%s)

echo "Qt $host_version for WebAssembly is not built yet: building it into $prefix" >&2
echo "  (once for this machine; the full log is $log)" >&2
echo "  fetching the source of qt6-base $host_version" >&2
(cd "$work/src" && apt-get source "qt6-base=$host_version") >"$log" 2>&1 || {
    tail -n 20 "$log" >&2
    exit 1
}
src=$(find "$work/src" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base*' | head -n 1)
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

jobs=${VESTREL_WEB_QT_JOBS:-8}
echo "  configuring" >&2
(cd "$work/build" && "$src/configure" -prefix "$prefix" "${options[@]}" \
    -qt-host-path "$host_prefix" -- \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DQT_HOST_PATH_CMAKE_DIR="$host_cmake_dir") >>"$log" 2>&1 || {
    tail -n 30 "$log" >&2
    exit 1
}

# Ninja's [done/total] lines, shown every 5 %.
echo "  compiling on $jobs jobs" >&2
set +e
cmake --build "$work/build" --parallel "$jobs" 2>&1 | tee -a "$log" |
    awk -v t0="$start" '
        match($0, /^\[[0-9]+\/[0-9]+\]/) {
            split(substr($0, 2, RLENGTH - 2), n, "/")
            step = int(100 * n[1] / n[2] / 5)
            if (step > shown) {
                shown = step
                printf "  %3d %%  (%d of %d steps, %d s)\n", 5 * step, n[1], n[2], systime() - t0 > "/dev/stderr"
                fflush("/dev/stderr")
            }
        }'
status=${PIPESTATUS[0]}
set -e
if [ "$status" -ne 0 ]; then
    grep -m 20 -E 'error|FAILED' "$log" >&2 || tail -n 30 "$log" >&2
    exit 1
fi

echo "  installing" >&2
cmake --install "$work/build" >>"$log" 2>&1 || {
    tail -n 30 "$log" >&2
    exit 1
}
rm -rf "$work"
touch "$prefix/.complete"
echo "Qt for WebAssembly built in $(($(date +%s) - start)) s" >&2
echo "$prefix"
