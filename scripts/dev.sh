#!/usr/bin/env bash
# One entry point for a fresh Debian 12 machine: installs what is missing, builds, then
#   run      starts vestrel
#   pennard  starts pennard
#   test     runs every test (also under AddressSanitizer and UndefinedBehaviorSanitizer),
#            the clang-format check of the sources among them
#   deb      makes the Debian package of both programs in build/package
#   bench    measures start-up, window opening and memory against bare Qt programs
# Safe to repeat: packages are installed only when missing and the build is incremental.
set -euo pipefail
cd "$(dirname "$0")/.."

what=${1:-run}

packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev libgl-dev
    fonts-liberation2 fonts-paratype fonts-dejavu-core
)
if [ "$what" = test ]; then
    packages+=(librapidcheck-dev appstream desktop-file-utils clang-format)
fi
if [ "$what" = bench ]; then
    packages+=(xvfb openbox valgrind)
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    as_root=()
    [ "$(id -u)" -eq 0 ] || as_root=(sudo)
    "${as_root[@]}" apt-get update
    DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

build() {
    local preset=$1
    # Configuring again is quick and finds what a later command installed (rapidcheck).
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset"
}

case "$what" in
run)
    build default
    exec build/shell/vestrel
    ;;
pennard)
    build default
    exec build/flagboard/pennard
    ;;
test)
    build default
    ctest --preset default
    build/bench/vestrel-bench --quick
    build asan
    ctest --preset asan
    ;;
deb)
    build default
    cpack --config build/CPackConfig.cmake -G DEB -B build/package
    ;;
bench)
    build default
    exec build/bench/vestrel-bench "${@:2}"
    ;;
*)
    echo "usage: $0 [run|pennard|test|deb|bench]" >&2
    exit 2
    ;;
esac
