#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# scripts/virtual-display.sh: the command runs on a display of the size asked, with the window
# manager and bus asked, and its status comes back; runs side by side get displays of their own;
# whether the command ends, fails to start, or the helper is signalled, nothing it started is
# left running. Exits 77 (skipped) where Xvfb, openbox, dbus-daemon or x11-utils are missing.
# Usage: tst_virtualdisplay.sh SOURCE_DIR
set -u
helper=$1/scripts/virtual-display.sh
status=0
fail() { echo "FAIL: $*" >&2; status=1; }
for tool in Xvfb openbox dbus-daemon xdpyinfo xprop dbus-send; do
    command -v "$tool" >/dev/null || { echo "not installed: $tool"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Every process started in a case carries its mark (with this run's pid, so that runs side by
# side do not mix); those still running are what was left.
left() {
    local environ
    grep -lzx "TST_VIRTUAL_DISPLAY=$$-$1" /proc/[0-9]*/environ 2>/dev/null |
        while read -r environ; do cat "${environ%/environ}/comm" 2>/dev/null; done | sort | tr '\n' ' '
}
# run MARK HELPER-ARGUMENT...: the helper with the case's mark; its status.
run() {
    local mark=$1
    shift
    TST_VIRTUAL_DISPLAY=$$-$mark bash "$helper" "$@"
}
expect_nothing_left() {
    local running
    sleep 0.3
    running=$(left "$1")
    [ -z "$running" ] || fail "$1: left running: $running"
}

# The screen as asked, the command's input passed through, no compositor named. Options and
# what xdpyinfo must say are lists separated by commas.
while read -r mark options want; do
    [ "$options" != - ] || options=
    out=$(echo given | WAYLAND_DISPLAY=wayland-tst run "$mark" ${options//,/ } -- sh -c '
        read -r line; echo "input=$line wayland=${WAYLAND_DISPLAY:-none}"
        xdpyinfo | sed -n "s/^ *dimensions: *\([0-9x]*\) .*/size=\1/p
                           s/^ *resolution: *\([0-9x]*\) .*/dpi=\1/p
                           s/^ *depth of root window: *\([0-9]*\) .*/depth=\1/p"' 2>&1)
    code=$?
    [ "$code" -eq 0 ] || fail "$mark: status $code: $out"
    for word in input=given wayland=none ${want//,/ }; do
        [[ " $(echo $out) " == *" $word "* ]] || fail "$mark: no '$word' in: $out"
    done
    expect_nothing_left "$mark"
done <<'CASES'
plain - size=1280x1024,depth=24
sized --size,1366x768 size=1366x768,depth=24
deep --size,800x600,--depth,16,--dpi,144 size=800x600,depth=16,dpi=144x144
CASES

# The command's own status, whatever it is, and 127 for a command that is not there.
for want in 0 3 100; do
    run status-$want -- sh -c "exit $want"
    code=$?
    [ "$code" -eq "$want" ] || fail "a command that ends with $want: the helper ended with $code"
done
run missing -- /nonexistent/command 2>/dev/null
code=$?
[ "$code" -eq 127 ] || fail "a command that is not there: status $code, not 127"
expect_nothing_left missing

# A window manager that has taken the screen and a bus that answers, both ended afterwards.
out=$(run managed --wm openbox --bus -- sh -c '
    xprop -root _NET_SUPPORTING_WM_CHECK
    dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.GetId
    echo "bus=$DBUS_SESSION_BUS_ADDRESS"' 2>&1)
[[ "$out" == *"window id"* ]] || fail "openbox: no window manager on the screen: $out"
[[ "$out" == *"method return"* ]] || fail "--bus: the session bus did not answer: $out"
[[ "$out" == *"bus=unix:"* ]] || fail "--bus: no DBUS_SESSION_BUS_ADDRESS: $out"
expect_nothing_left managed

# Two at once: a display each.
run twin-a --print-display -- sleep 2 >"$work/a" &
first=$!
run twin-b --print-display -- sleep 2 >"$work/b" &
second=$!
wait "$first" "$second"
a=$(cat "$work/a") b=$(cat "$work/b")
[[ "$a" == :[0-9]* && "$b" == :[0-9]* && "$a" != "$b" ]] ||
    fail "two at once: displays '$a' and '$b', not two of their own"

# Held by a program through the helper's input: the display lasts until the input closes.
exec {hold}> >(run held --print-display -- cat >"$work/held")
for _ in $(seq 100); do [ -s "$work/held" ] && break; sleep 0.1; done
held=$(cat "$work/held")
DISPLAY=$held xdpyinfo >/dev/null 2>&1 || fail "held: display '$held' does not answer"
exec {hold}>&-
for _ in $(seq 50); do [ -z "$(left held)" ] && break; sleep 0.1; done
expect_nothing_left held

# Signalled: TERM reaches the command, the status says which signal, all is ended; a command
# that ignores TERM is killed in the end.
for case in "plain sleep 60" "deaf trap '' TERM; while :; do sleep 0.1; done"; do
    read -r name command <<<"$case"
    # The helper itself in the background, not a shell running it.
    TST_VIRTUAL_DISPLAY=$$-signal-$name bash "$helper" --wm openbox --bus -- bash -c "$command" &
    pid=$!
    for _ in $(seq 100); do [[ "$(left "signal-$name")" == *sleep* ]] && break; sleep 0.1; done
    kill -TERM "$pid"
    wait "$pid"
    code=$?
    [ "$code" -eq 143 ] || fail "TERM, command '$command': status $code, not 143"
    expect_nothing_left "signal-$name"
done

# What did not come up: status 125, and what had started is ended. A window manager that
# ends at once never takes the screen.
mkdir -p "$work/bin"
printf '#!/bin/sh\nexit 1\n' >"$work/bin/openbox"
chmod +x "$work/bin/openbox"
out=$(PATH=$work/bin:$PATH run wm-fails --wm openbox -- true 2>&1)
code=$?
[ "$code" -eq 125 ] || fail "a window manager that fails: status $code, not 125: $out"
[[ "$out" == *"openbox did not take the screen"* ]] || fail "a window manager that fails: said '$out'"
expect_nothing_left wm-fails

# Wrong options, or no command, stop before anything starts.
for arguments in "--wm twm -- true" "--size big -- true" "--depth -- true" \
    "--wm-config /dev/null -- true" "--frobnicate -- true" "--" "--size 640x480"; do
    out=$(run wrong $arguments 2>&1)
    code=$?
    [ "$code" -eq 2 ] || fail "arguments '$arguments': status $code, not 2: $out"
done
expect_nothing_left wrong

# Sourced: displays stack, and each stop gives back the display and bus that were there before.
out=$(TST_VIRTUAL_DISPLAY=$$-sourced DISPLAY=:outer bash -c '
    set -eu
    source "$1"
    virtual_display_start --bus
    outer_bus=$DBUS_SESSION_BUS_ADDRESS first=$DISPLAY
    virtual_display_start --size 640x480
    [ "$DISPLAY" != "$first" ]
    xdpyinfo | grep -q "dimensions: *640x480"
    [ "$DBUS_SESSION_BUS_ADDRESS" = "$outer_bus" ]
    virtual_display_stop
    [ "$DISPLAY" = "$first" ] && xdpyinfo >/dev/null
    virtual_display_stop
    echo "display=$DISPLAY bus=${DBUS_SESSION_BUS_ADDRESS:-none}"
    virtual_display_start
    virtual_display_start
    virtual_display_stop_all
    echo "at last display=$DISPLAY"' sourced "$helper" 2>&1)
[[ "$out" == *"display=:outer bus=none"*"at last display=:outer"* ]] ||
    fail "sourced: the displays before were not given back: $out"
expect_nothing_left sourced

exit $status
