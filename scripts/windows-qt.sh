#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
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

compiler_version=$(x86_64-w64-mingw32-g++-posix -dumpversion 2>/dev/null || echo none)
hash=$( { printf '%s\n' "${options[@]}" "$compiler_version"; cat "$toolchain"; } |
        sha256sum | cut -c1-12)
# shellcheck source=scripts/qt-cache.sh
source scripts/qt-cache.sh
qt_cache_open mingw "$hash" "${1:-}"
qt_fetch_source Windows

# The toolchain is kept beside the Qt it built, which refers to it from then on.
mkdir -p "$prefix"
cp "$toolchain" "$prefix/mingw-w64-posix.cmake"

# The host Qt's CMake files, in this machine's multiarch folder.
host_cmake_dir=$host_prefix/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake
qt_configure "${options[@]}" -qt-host-path "$host_prefix" -- \
    -DCMAKE_TOOLCHAIN_FILE="$prefix/mingw-w64-posix.cmake" \
    -DQT_HOST_PATH_CMAKE_DIR="$host_cmake_dir"
qt_build_and_install "$(nproc)" Windows
