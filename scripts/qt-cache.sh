# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by windows-qt.sh and web-qt.sh: a Qt built once per machine from Debian's own source
# of qt6-base, at the version of the Qt installed here, into ${XDG_CACHE_HOME:-~/.cache}/vestrel
# (or $VESTREL_CACHE_DIR) under a name made of that version, the kind of build and a hash, with
# a lock so that one build runs at a time and a stamp once it is complete.

# qt_cache_open KIND HASH COMMAND: sets host_version, prefix, work, log and start. For the
# command "prefix", prints where the Qt is (or will be) and exits; for "build", waits for the
# lock and, when that Qt is complete, prints where it is and exits; otherwise the caller goes on
# to build it into $prefix.
qt_cache_open() {
    local kind=$1 hash=$2 command=${3:-}
    host_version=$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null || true)
    if [ -z "$host_version" ]; then
        echo "$(basename "$0"): qt6-base-dev is not installed" >&2
        exit 1
    fi
    local cache=${VESTREL_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/vestrel}
    local name=qt-${host_version//[^A-Za-z0-9.]/_}-$kind-$hash
    prefix=$cache/$name
    case "$command" in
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
}

# qt_fetch_source TITLE: says what is being built, fetches the source into $work/src; sets src.
qt_fetch_source() {
    echo "Qt $host_version for $1 is not built yet: building it into $prefix" >&2
    echo "  (once for this machine; the full log is $log)" >&2
    echo "  fetching the source of qt6-base $host_version" >&2
    (cd "$work/src" && apt-get source "qt6-base=$host_version") >"$log" 2>&1 || {
        tail -n 20 "$log" >&2
        exit 1
    }
    src=$(find "$work/src" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base*' | head -n 1)
}

# qt_configure OPTION...: Qt's configure in $work/build, for $prefix against the host Qt.
qt_configure() {
    echo "  configuring" >&2
    (cd "$work/build" && "$src/configure" -prefix "$prefix" "$@") >>"$log" 2>&1 || {
        tail -n 30 "$log" >&2
        exit 1
    }
}

# qt_build_and_install JOBS TITLE: compiles with Ninja's [done/total] lines shown every 5 %,
# installs, stamps the build complete and prints where it is.
qt_build_and_install() {
    local jobs=$1 title=$2 status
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
    echo "Qt for $title built in $(($(date +%s) - start)) s" >&2
    echo "$prefix"
}
