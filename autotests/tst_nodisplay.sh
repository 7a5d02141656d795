#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Started where there is no graphical session, or where the one named (DISPLAY, WAYLAND_DISPLAY)
# does not answer, each program says so in plain words and ends with status 1 instead of Qt's
# abort; a platform chosen for Qt is left to Qt; the screenshot line they give for such a machine
# works as given. Exits 77 (skipped) where the packages that line names are not installed.
# Usage: tst_nodisplay.sh VESTREL PENNARD
set -u
status=0
fail() { echo "FAIL: $*" >&2; status=1; }

# An X display number that nothing serves here (above those the screenshot tools take).
for n in $(seq 455 499); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { nowhere=:$n; break; }
done

for program in "$@"; do
    name=$(basename "$program")
    for session in none "DISPLAY=$nowhere" WAYLAND_DISPLAY=tst-nodisplay-nowhere; do
        if [ "$session" = none ]; then
            out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" 2>&1)
        else
            out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$session" \
                timeout 20 "$program" 2>&1)
        fi
        code=$?
        [ "$code" -eq 1 ] || fail "$name with session $session ended with status $code, not 1: $out"
        for words in "$name: не найден графический сеанс" "no graphical desktop session" \
            "xvfb-run -a sh -c '$program & sleep 3; import -window root $name.png; kill \$!'"; do
            [[ "$out" == *"$words"* ]] || fail "$name with session $session does not say \"$words\": $out"
        done
        for qt in "could not connect to display" "platform plugin"; do
            [[ "$out" != *"$qt"* ]] || fail "$name with session $session still left it to Qt: $out"
        done
    done

    # A platform chosen through the environment or the command line starts the program.
    for how in env arg; do
        if [ "$how" = env ]; then
            out=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen timeout 3 "$program" 2>&1)
        else
            out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 3 "$program" -platform offscreen 2>&1)
        fi
        code=$?
        [ "$code" -eq 124 ] || fail "$name with the offscreen platform ($how) ended with status $code: $out"
        [[ "$out" != *"графический сеанс"* ]] || fail "$name with the offscreen platform ($how) refused: $out"
    done
done

# Where a display answers, the programs start on it (with Xvfb at hand to make one).
if command -v Xvfb >/dev/null; then
    # Xvfb takes a free display number itself and names it once it serves it: a number picked
    # here could be taken by another run of this test at the same moment.
    number=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$number" >/dev/null 2>&1 &
    server=$!
    for _ in $(seq 100); do [ -s "$number" ] && break; sleep 0.1; done
    answering=:$(head -n 1 "$number")
    rm -f "$number"
    for program in "$@"; do
        name=$(basename "$program")
        out=$(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY="$answering" timeout 3 "$program" 2>&1)
        code=$?
        [ "$code" -eq 124 ] || fail "$name on a display that answers ended with status $code: $out"
        [[ "$out" != *"графический сеанс"* ]] || fail "$name on a display that answers refused: $out"
    done
    kill "$server"
    wait "$server" 2>/dev/null
fi

# The screenshot line of the message, run as a newcomer would paste it, in a folder and with a
# home of its own, leaves a picture of the program's window.
missing=()
for tool in xvfb-run xauth import identify; do
    command -v "$tool" >/dev/null || missing+=("$tool")
done
if [ ${#missing[@]} -eq 0 ]; then
    for program in "$@"; do
        name=$(basename "$program")
        line=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" 2>&1 |
                   sed -n 's/^  \(xvfb-run .*\)$/\1/p')
        place=$(mktemp -d)
        if ! (cd "$place" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$place" \
                  XDG_RUNTIME_DIR="$place" timeout 60 sh -c "$line") >"$place/said" 2>&1; then
            fail "$name: the screenshot line failed: $line: $(cat "$place/said")"
        fi
        colours=$(identify -format %k "$place/$name.png" 2>/dev/null || echo 0)
        [ "$colours" -gt 1 ] || fail "$name: the screenshot line left no picture of a window: $line"
        rm -rf "$place"
    done
else
    echo "not installed: ${missing[*]} (packages xvfb, xauth, imagemagick): the screenshot line is not tried"
    [ $status -ne 0 ] || exit 77
fi
exit $status
