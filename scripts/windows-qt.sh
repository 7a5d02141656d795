#!/usr/bin/env bash
# Qt for 64-bit Windows, cross-built with MinGW-w64 from Debian's own source of qt6-base, at the
# version of the Qt installed here (which serves as the host Qt: moc, rcc, uic).
#   windows-qt.sh prefix   prints where that Qt is (or will be) installed
#   windows-qt.sh build    builds it unless already built, then prints where it is
# The build is kept outside the checkout, in ${XDG_CACHE_HOME:-~/.cache}/vestrel (or
# $VESTREL_CACHE_DIR), under a name made of Qt's version and a hash of the options, so every
# checkout on this machine shares it. Needs: dpkg-dev, a deb-src entry for qt6-base, the
# -posix MinGW-w64 compilers and qt6-base-dev (dev.sh windows installs them).
set -euo pipefail
cd "$(dirname "$0")/.."

host_prefix=/usr
host_cmake_dir=/usr/lib/x86_64-linux-gnu/cmake
toolchain=cmake/mingw-w64-posix.cmake

# Only what the two programs and their tests use: Core, Gui, Widgets, Test, with the
# platform plugin and the styles. Third-party libraries Qt's source bundles are built in, so
# nothing from outside Qt has to be shipped.
options=(
    -release -shared -xplatform win32-g++
    -nomake examples -nomake tests
    -qt-zlib -qt-libpng -qt-libjpeg -qt-freetype -qt-harfbuzz -qt-pcre
    -no-icu -no-opengl -no-dbus -no-openssl
    -no-feature-sql -no-feature-network -no-feature-printsupport -no-feature-concurrent
    -no-feature-xml -no-feature-vulkan
    # Debian's source leaves out the tablet library this needs on Windows.
    -no-feature-tabletevent
)

host_version=$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null || true)
if [ -z "$host_version" ]; then
    echo "windows-qt.sh: qt6-base-dev is not installed" >&2
    exit 1
fi
compiler_version=$(x86_64-w64-mingw32-g++-posix -dumpversion 2>/dev/null || echo none)
hash=$( { printf '%s\n' "${options[@]}" "$compiler_version"; cat "$toolchain"; } |
        sha256sum | cut -c1-12)
cache=${VESTREL_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/vestrel}
name=qt-${host_version//[^A-Za-z0-9.]/_}-mingw-$hash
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

echo "Qt $host_version for Windows is not built yet: building it into $prefix" >&2
echo "  (once for this machine; the full log is $log)" >&2
echo "  fetching the source of qt6-base $host_version" >&2
(cd "$work/src" && apt-get source "qt6-base=$host_version") >"$log" 2>&1 || {
    tail -n 20 "$log" >&2
    exit 1
}
src=$(find "$work/src" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base*' | head -n 1)

# The toolchain is kept beside the Qt it built, which refers to it from then on.
mkdir -p "$prefix"
cp "$toolchain" "$prefix/mingw-w64-posix.cmake"

echo "  configuring" >&2
(cd "$work/build" && "$src/configure" -prefix "$prefix" "${options[@]}" \
    -qt-host-path "$host_prefix" -- \
    -DCMAKE_TOOLCHAIN_FILE="$prefix/mingw-w64-posix.cmake" \
    -DQT_HOST_PATH_CMAKE_DIR="$host_cmake_dir") >>"$log" 2>&1 || {
    tail -n 30 "$log" >&2
    exit 1
}

# Ninja's [done/total] lines, shown every 5 %.
echo "  compiling on $(nproc) cores" >&2
set +e
cmake --build "$work/build" --parallel "$(nproc)" 2>&1 | tee -a "$log" |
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
echo "Qt for Windows built in $(($(date +%s) - start)) s" >&2
echo "$prefix"
