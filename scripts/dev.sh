#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# One entry point for a fresh Debian 12 machine: installs what is missing, builds, then
#   run      starts vestrel
#   pennard  starts pennard
#   test     runs every test (also under AddressSanitizer and UndefinedBehaviorSanitizer),
#            the clang-format check of the sources among them
#   deb      makes the Debian package of both programs in build/package
#   bench    measures start-up, window opening and memory against plain Qt copies of the windows
#   orca     a pupil takes Variants I, II and III from the keyboard with the Orca screen reader
#            on a virtual display; checks what it says (about four minutes)
#   windows  builds both programs for 64-bit Windows (and, once, Qt for Windows), packs an
#            installer, an MSI and a portable zip in build-windows/package, and tries them
#            under Wine
#   web      builds both programs for the browser (and, once, Qt for WebAssembly), makes the
#            site build-web/site and its zip in build-web/package, tries it in headless
#            Chromium and prints its figures
#   serve    serves build-web/site on http://127.0.0.1:8080/ for a look in a browser
# Safe to repeat: packages are installed only when missing and the build is incremental.
set -euo pipefail
cd "$(dirname "$0")/.."

what=${1:-run}

packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev libgl-dev libfontconfig-dev qt6-translations-l10n
    fonts-liberation2 fonts-paratype fonts-dejavu-core
)
if [ "$what" = test ]; then
    # Every test runs: the random walks need rapidcheck, the install check the desktop's
    # validators and Debian's lintian, the layout check clang-format and git's list of tracked
    # files, the start on a display that answers a virtual one and the screenshot line of the
    # no-display message what that line names, the screen-reader tests Qt's private headers,
    # the screen-reader switch a session bus, the benchmark's quick run callgrind, the virtual
    # display's check a window manager and the X tools that look at its screen.
    packages+=(librapidcheck-dev appstream desktop-file-utils lintian clang-format git xvfb
               xauth imagemagick qt6-base-private-dev dbus-daemon valgrind openbox x11-utils)
fi
if [ "$what" = bench ]; then
    packages+=(xvfb openbox x11-utils valgrind)
fi
if [ "$what" = web ]; then
    packages+=(emscripten chromium firefox-esr python3-websocket python3-fonttools qt6-l10n-tools
               dpkg-dev xvfb x11-utils zopfli)
fi
if [ "$what" = orca ]; then
    packages+=(orca xvfb openbox x11-utils xdotool dbus-daemon at-spi2-core)
fi
if [ "$what" = windows ]; then
    packages+=(
        g++-mingw-w64-x86-64-posix dpkg-dev icoutils nsis wixl msitools
        wine wine64 fonts-wine xvfb openbox x11-utils xdotool imagemagick unzip python3-pefile
    )
fi

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)

# Installing needs root: say so before anything else rather than fail halfway.
need_root() {
    [ ${#as_root[@]} -eq 0 ] || command -v sudo >/dev/null && return 0
    echo "dev.sh: installing $1 needs root, and there is no sudo: run the same command as root" \
         "(su -c '...'); installing sudo needs root too" >&2
    exit 1
}

# Debian's source packages from the places its binary ones come from, for apt-get source.
# Says whether it added any (none are added where some are configured already).
add_debian_sources() {
    local lists=(/etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources)
    grep -qsE '^[[:space:]]*(deb-src|Types:.*deb-src)' "${lists[@]}" && return 1
    local stanzas lines
    stanzas=$(awk 'BEGIN { RS = ""; ORS = "\n\n" }
                   /(^|\n)Types:[^\n]*deb/ && /(^|\n)Suites:[^\n]*bookworm/ {
                       sub(/Types:[^\n]*/, "Types: deb-src"); print }' \
                  /etc/apt/sources.list.d/*.sources 2>/dev/null || true)
    lines=$(grep -shE '^deb[[:space:]].*bookworm' /etc/apt/sources.list /etc/apt/sources.list.d/*.list |
                sed 's/^deb/deb-src/' || true)
    [ -n "$stanzas$lines" ] || return 1
    need_root "Debian's source packages"
    echo "Adding Debian's source packages to apt's sources"
    [ -z "$stanzas" ] || printf '%s\n' "$stanzas" | "${as_root[@]}" tee /etc/apt/sources.list.d/debian-src.sources >/dev/null
    [ -z "$lines" ] || printf '%s\n' "$lines" | "${as_root[@]}" tee /etc/apt/sources.list.d/debian-src.list >/dev/null
}

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
update=false
[ ${#missing[@]} -eq 0 ] || update=true
# Qt for Windows and for WebAssembly are built from Debian's source of qt6-base, unless a
# build is kept already.
if [ "$what" = windows ] || [ "$what" = web ]; then
    qt_prefix=$(bash "scripts/$what-qt.sh" prefix 2>/dev/null || true)
    if [ -z "$qt_prefix" ] || [ ! -f "$qt_prefix/.complete" ]; then
        ! add_debian_sources || update=true
    fi
fi
if [ "$update" = true ]; then
    need_root "${missing[*]:-the package lists}"
    "${as_root[@]}" apt-get update
fi
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    # Waits for another apt that holds the lock rather than failing.
    DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y \
        --no-install-recommends "${missing[@]}"
fi

# Qt asks for a private runtime folder; root's session often has none.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    XDG_RUNTIME_DIR=$(mktemp -d "${TMPDIR:-/tmp}/runtime-$(id -u).XXXXXX")
    export XDG_RUNTIME_DIR
    trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
fi

# build PRESET [TARGET...]: configures (quick, and finds what a later command installed) and
# builds the targets, or everything. Only the test command builds the tests, and the Windows
# one, which runs some of them under Wine.
build() {
    local preset=$1 testing=OFF
    shift
    [ "$what" != test ] && [ "$what" != windows ] || testing=ON
    # Each step's status checked, as a caller's || leaves set -e off in here.
    cmake --preset "$preset" -DBUILD_TESTING=$testing >/dev/null || return 1
    cmake --build --preset "$preset" ${1:+--target "$@"}
}

# run_tests PRESET: every test, and a failure where one was skipped, so that a green run means
# that every test ran.
run_tests() {
    local log
    log=$(mktemp)
    local status=0
    ctest --preset "$1" 2>&1 | tee "$log" || status=1
    if grep -q '(Skipped)\|\*\*\*Not Run' "$log"; then
        echo "dev.sh: some tests did not run (above): the run does not count as passed" >&2
        status=1
    fi
    rm -f "$log"
    return $status
}

case "$what" in
run)
    build default vestrel
    build/shell/vestrel
    ;;
pennard)
    build default pennard
    build/flagboard/pennard
    ;;
test)
    # A heading for each pass and one line at the end with the verdict.
    failed() {
        echo "dev.sh test: FAILED: $1 (above)" >&2
        exit 1
    }
    echo "== Every test, in build/"
    build bench || failed "the build in build/"
    run_tests default || failed "tests in build/"
    echo "== Every test again under AddressSanitizer and UndefinedBehaviorSanitizer, in build-asan/"
    build asan || failed "the sanitizer build in build-asan/"
    run_tests asan || failed "tests under the sanitizers in build-asan/"
    echo "dev.sh test: passed: every test ran and passed, also under the sanitizers"
    ;;
deb)
    build default
    cpack --config build/CPackConfig.cmake -G DEB -B build/package
    ;;
bench)
    build bench
    build/bench/vestrel-bench "${@:2}"
    ;;
orca)
    build default
    bash scripts/orca.sh build
    ;;
windows)
    VESTREL_WINDOWS_QT=$(bash scripts/windows-qt.sh build)
    export VESTREL_WINDOWS_QT
    bash scripts/stale-build.sh build-windows "$VESTREL_WINDOWS_QT"
    build windows
    rm -rf build-windows/package
    cpack --config build-windows/CPackConfig.cmake -B build-windows/package
    # The External generator (MSI and zip) also leaves a description of what it was given.
    rm -f build-windows/package/*.json
    bash scripts/windows-try.sh build-windows "$VESTREL_WINDOWS_QT"
    ;;
web)
    bash scripts/web.sh
    ;;
serve)
    if [ ! -f build-web/site/index.html ]; then
        echo "No site yet: bash scripts/dev.sh web makes it" >&2
        exit 1
    fi
    /usr/bin/python3 web/serve.py build-web/site 8080
    ;;
*)
    echo "usage: $0 [run|pennard|test|deb|bench|orca|windows|web|serve]" >&2
    exit 2
    ;;
esac
