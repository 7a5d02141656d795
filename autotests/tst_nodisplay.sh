#!/usr/bin/env bash
# Started where there is no graphical session, each program says so in plain words and ends
# with status 1 instead of Qt's abort; a platform chosen for Qt is left to Qt.
# Usage: tst_nodisplay.sh VESTREL PENNARD
set -u
status=0
fail() { echo "FAIL: $*" >&2; status=1; }

for program in "$@"; do
    name=$(basename "$program")
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" 2>&1)
    code=$?
    [ "$code" -eq 1 ] || fail "$name without a session ended with status $code, not 1: $out"
    for words in "$name: не найден графический сеанс" "no graphical desktop session" \
        "xvfb-run -a sh -c '$program & sleep 3; import -window root $name.png; kill \$!'"; do
        [[ "$out" == *"$words"* ]] || fail "$name without a session does not say \"$words\": $out"
    done
    [[ "$out" != *"could not connect to display"* ]] || fail "$name still left it to Qt: $out"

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
exit $status
