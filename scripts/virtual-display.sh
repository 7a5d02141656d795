#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A private X display for the tries, the benchmark and the figures: Xvfb on a display number it
# picks itself (-displayfd), so that runs side by side never meet, optionally with a window
# manager and a D-Bus session bus of its own. It runs a command there and, when the command
# ends, or the helper fails or is sent INT, TERM or HUP, ends what it started, and nothing else.
#
#   virtual-display.sh [OPTION...] [--] COMMAND [ARGUMENT...]
#     --size WxH        the screen's size (1280x1024)
#     --depth N         its colour depth (24)
#     --dpi N           the dots per inch the server reports (Xvfb's own default otherwise)
#     --wm NAME         a window manager: openbox, metacity or none (none); it must be installed
#     --wm-config FILE  openbox's configuration file (openbox reads the user's otherwise)
#     --bus             a D-Bus session bus of its own, in DBUS_SESSION_BUS_ADDRESS
#     --log-dir DIR     appends the server's, the window manager's and the bus's output to
#                       DIR/xvfb.log, DIR/<wm>.log and DIR/dbus.log (thrown away otherwise)
#     --print-display   writes the display's name (":N") to standard output once all is ready
#
# COMMAND runs with DISPLAY set (and WAYLAND_DISPLAY unset, so that nothing reaches a desktop's
# compositor) and keeps the helper's standard input. The helper ends with the command's status,
# with 125 when the display, window manager or bus did not come up, 2 on a wrong option, and
# 128+N on signal N. Everything it starts runs in the environment it was given: a caller that
# wants its own home for the window manager and the bus sets HOME and the XDG folders first.
#
# A program that cannot run under it holds a display with --print-display and the command
# `cat`: it reads the name, and the display lasts until it closes the helper's standard input
# (or ends, which closes it too).
#
# Sourced (`source scripts/virtual-display.sh`), it defines the same as shell functions for a
# script that changes displays halfway:
#   virtual_display_start [OPTION...]   starts one and exports DISPLAY (and the bus's address);
#                                       returns 125 when it did not come up, having ended
#                                       whatever of it had started
#   virtual_display_stop                ends the one started last and gives back the DISPLAY
#                                       (and the bus's address) that were set before it
#   virtual_display_stop_all            ends all that are left, for an EXIT trap

# Each display started: "server window-manager bus folder", most recent last.
_virtual_display_started=()
# What DISPLAY, WAYLAND_DISPLAY and DBUS_SESSION_BUS_ADDRESS were before each, as
# "set:value" or "unset".
_virtual_display_before=()

_virtual_display_say() { echo "virtual-display.sh: $*" >&2; }

# Saves VARIABLE's state for _virtual_display_restore.
_virtual_display_state() {
    if [ -n "${!1+set}" ]; then printf 'set:%s' "${!1}"; else printf unset; fi
}

_virtual_display_restore() {
    local variable=$1 state=$2
    if [ "$state" = unset ]; then
        unset "$variable"
    else
        export "$variable=${state#set:}"
    fi
}

# Ends the processes given ("-" for none), one by one: SIGNAL (TERM unless set), then KILL for
# one that still runs after GRACE tenths of a second (30 unless set). Only a child of this shell
# is waited for.
_virtual_display_end() {
    local pid tries
    for pid in "$@"; do
        [ -n "$pid" ] && [ "$pid" != - ] || continue
        kill -s "${SIGNAL:-TERM}" "$pid" 2>/dev/null || continue
        for tries in $(seq "${GRACE:-30}"); do
            _virtual_display_running "$pid" || break
            sleep 0.1
        done
        kill -KILL "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
}

# Whether PID still runs: one that ended but is not yet waited for counts as ended.
_virtual_display_running() {
    local state
    state=$(sed -n 's/^State:[[:space:]]*\([A-Z]\).*/\1/p' "/proc/$1/status" 2>/dev/null) || return 1
    [ -n "$state" ] && [ "$state" != Z ] && [ "$state" != X ]
}

# Waits up to SECONDS for FILE to hold a whole line while PID lives; prints that line.
_virtual_display_line() {
    local file=$1 pid=$2 seconds=$3 tries
    for tries in $(seq $((seconds * 20))); do
        if [ "$(tail -c 1 "$file" 2>/dev/null | wc -l)" -eq 1 ]; then
            head -n 1 "$file"
            return 0
        fi
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    return 1
}

# Whether a window manager has taken the screen: it names its check window on the root.
_virtual_display_managed() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

virtual_display_start() {
    local size=1280x1024 depth=24 dpi= wm=none wm_config= bus=false logs= print=false
    while [ $# -gt 0 ]; do
        case $1 in
        --size) size=${2:-}; shift 2 || return 2 ;;
        --depth) depth=${2:-}; shift 2 || return 2 ;;
        --dpi) dpi=${2:-}; shift 2 || return 2 ;;
        --wm) wm=${2:-}; shift 2 || return 2 ;;
        --wm-config) wm_config=${2:-}; shift 2 || return 2 ;;
        --bus) bus=true; shift ;;
        --log-dir) logs=${2:-}; shift 2 || return 2 ;;
        --print-display) print=true; shift ;;
        *) _virtual_display_say "unknown option $1"; return 2 ;;
        esac
    done
    [[ $size =~ ^[0-9]+x[0-9]+$ ]] || { _virtual_display_say "--size wants WIDTHxHEIGHT, not '$size'"; return 2; }
    [[ $depth =~ ^[0-9]+$ ]] || { _virtual_display_say "--depth wants a number, not '$depth'"; return 2; }
    [[ -z $dpi || $dpi =~ ^[0-9]+$ ]] || { _virtual_display_say "--dpi wants a number, not '$dpi'"; return 2; }
    case $wm in
    none | openbox | metacity) ;;
    *) _virtual_display_say "--wm is openbox, metacity or none, not '$wm'"; return 2 ;;
    esac
    if [ -n "$wm_config" ] && [ "$wm" != openbox ]; then
        _virtual_display_say "--wm-config is for openbox"
        return 2
    fi
    local tool
    for tool in Xvfb $([ "$wm" = none ] || echo "$wm") $([ "$bus" = false ] || echo dbus-daemon); do
        command -v "$tool" >/dev/null || { _virtual_display_say "$tool is not installed"; return 125; }
    done

    local folder
    folder=$(mktemp -d "${TMPDIR:-/tmp}/virtual-display.XXXXXX") || return 125
    [ -n "$logs" ] || logs=$folder
    mkdir -p "$logs" || { rm -rf "$folder"; return 125; }
    _virtual_display_before+=("$(_virtual_display_state DISPLAY) $(_virtual_display_state WAYLAND_DISPLAY) $(_virtual_display_state DBUS_SESSION_BUS_ADDRESS)")
    # Each part's pid is noted as soon as it runs, so that a failure further on ends it too.
    _virtual_display_started+=("- - - $folder")
    local index=$((${#_virtual_display_started[@]} - 1)) server wm_pid=- bus_pid=-

    local options=(-displayfd 3 -screen 0 "${size}x$depth" -nolisten tcp)
    [ -z "$dpi" ] || options+=(-dpi "$dpi")
    Xvfb "${options[@]}" 3>"$folder/display" </dev/null >>"$logs/xvfb.log" 2>&1 &
    server=$!
    _virtual_display_started[index]="$server - - $folder"
    local number
    if ! number=$(_virtual_display_line "$folder/display" "$server" 10); then
        _virtual_display_say "Xvfb did not start: $(tail -n 3 "$logs/xvfb.log" 2>/dev/null | tr '\n' ' ')"
        virtual_display_stop
        return 125
    fi
    export DISPLAY=:$number
    unset WAYLAND_DISPLAY

    if [ "$bus" = true ]; then
        # As dbus-run-session does: the session bus's own configuration, no pid file, and no
        # trace of another session's bus.
        dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$folder/bus" \
            </dev/null >>"$logs/dbus.log" 2>&1 &
        bus_pid=$!
        _virtual_display_started[index]="$server - $bus_pid $folder"
        local address
        if ! address=$(_virtual_display_line "$folder/bus" "$bus_pid" 10); then
            _virtual_display_say "the session bus did not start: $(tail -n 3 "$logs/dbus.log" 2>/dev/null | tr '\n' ' ')"
            virtual_display_stop
            return 125
        fi
        export DBUS_SESSION_BUS_ADDRESS=$address
        unset DBUS_SESSION_BUS_PID DBUS_SESSION_BUS_WINDOWID DBUS_STARTER_ADDRESS DBUS_STARTER_BUS_TYPE
    fi

    if [ "$wm" != none ]; then
        # Never a member of a desktop's session, whose session manager may be in the environment.
        local wm_options=(--sm-disable)
        [ -z "$wm_config" ] || wm_options+=(--config-file "$wm_config")
        "$wm" "${wm_options[@]}" </dev/null >>"$logs/$wm.log" 2>&1 &
        wm_pid=$!
        _virtual_display_started[index]="$server $wm_pid $bus_pid $folder"
        # Windows mapped before it manages the screen would go unframed.
        local managed=false tries
        if command -v xprop >/dev/null; then
            for tries in $(seq 200); do
                kill -0 "$wm_pid" 2>/dev/null || break
                _virtual_display_managed && { managed=true; break; }
                sleep 0.05
            done
        else
            sleep 1
            ! kill -0 "$wm_pid" 2>/dev/null || managed=true
        fi
        if [ "$managed" = false ]; then
            _virtual_display_say "$wm did not take the screen: $(tail -n 3 "$logs/$wm.log" 2>/dev/null | tr '\n' ' ')"
            virtual_display_stop
            return 125
        fi
    fi
    [ "$print" = false ] || echo "$DISPLAY"
    return 0
}

virtual_display_stop() {
    local count=${#_virtual_display_started[@]}
    [ "$count" -gt 0 ] || return 0
    local server wm_pid bus_pid folder display wayland address
    read -r server wm_pid bus_pid folder <<<"${_virtual_display_started[count - 1]}"
    read -r display wayland address <<<"${_virtual_display_before[count - 1]}"
    unset "_virtual_display_started[count - 1]" "_virtual_display_before[count - 1]"
    # What runs on the display first, the server last.
    _virtual_display_end "$wm_pid" "$bus_pid" "$server"
    rm -rf "$folder"
    _virtual_display_restore DISPLAY "$display"
    _virtual_display_restore WAYLAND_DISPLAY "$wayland"
    _virtual_display_restore DBUS_SESSION_BUS_ADDRESS "$address"
}

virtual_display_stop_all() {
    while [ ${#_virtual_display_started[@]} -gt 0 ]; do
        virtual_display_stop
    done
}

# Run as a program: start, run the command, end.
if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    set -uo pipefail
    options=()
    while [ $# -gt 0 ]; do
        case $1 in
        --) shift; break ;;
        --bus | --print-display) options+=("$1"); shift ;;
        --size | --depth | --dpi | --wm | --wm-config | --log-dir)
            [ $# -ge 2 ] || { _virtual_display_say "$1 wants a value"; exit 2; }
            options+=("$1" "$2"); shift 2 ;;
        -*) _virtual_display_say "unknown option $1"; exit 2 ;;
        *) break ;;
        esac
    done
    if [ $# -eq 0 ]; then
        _virtual_display_say "no command given"
        sed -n '8,17p' "$0" | sed 's/^# \{0,1\}//' >&2
        exit 2
    fi
    command=
    trap 'virtual_display_stop_all' EXIT
    # A signal the command did not have too (a terminal's and timeout's reach the whole process
    # group) goes on to it; it is given ten seconds to end in its own way, then the rest is ended.
    on_signal() {
        trap - INT TERM HUP
        local tries
        for tries in $(seq 10); do
            [ -n "$command" ] && kill -0 "$command" 2>/dev/null || break
            sleep 0.1
        done
        SIGNAL=$1 GRACE=100 _virtual_display_end "$command"
        virtual_display_stop_all
        exit $((128 + $(kill -l "$1")))
    }
    for signal in INT TERM HUP; do
        # shellcheck disable=SC2064
        trap "on_signal $signal" "$signal"
    done
    virtual_display_start "${options[@]}" || exit $?
    # In the background, so that a signal is handled at once; with INT and QUIT as a command
    # in the foreground has them, and with the helper's standard input.
    ( trap - INT QUIT; exec "$@" ) <&0 &
    command=$!
    wait "$command"
    status=$?
    command=
    exit $status
fi
