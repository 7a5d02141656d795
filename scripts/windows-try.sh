#!/usr/bin/env bash
# Tries the Windows packages under Wine, in a fresh Wine prefix on a private virtual display:
# the installer installs silently, both installed programs open their windows, the portable
# zip's vestrel opens its window, a short set of the autotests passes on the native Windows
# platform, and the silent uninstall leaves nothing behind. Fails at the first thing that fails.
#   windows-try.sh <build folder> <Qt for Windows prefix>
# Screenshots and the autotests' results are kept in <build folder>/wine-try.
set -euo pipefail

build=$(realpath "$1")
qt=$2
out=$build/wine-try
installer=$(find "$build/package" -maxdepth 1 -name 'vestrel-*-win64.exe' | head -n 1)
portable=$(find "$build/package" -maxdepth 1 -name 'vestrel-*-win64.zip' | head -n 1)
[ -n "$installer" ] && [ -n "$portable" ] || {
    echo "windows-try.sh: no installer or zip in $build/package" >&2
    exit 1
}

work=$(mktemp -d /tmp/vestrel-wine.XXXXXX)
rm -rf "$out"
mkdir -p "$out"
xvfb_pid=
wm_pid=
export WINEPREFIX=$work/prefix WINEARCH=win64 WINEDEBUG=-all
# No Mono or Gecko to offer, and no menu entries on this machine's desktop for the shortcuts.
export WINEDLLOVERRIDES='mscoree,mshtml=;winemenubuilder.exe=d'

cleanup() {
    wineserver -k 2>/dev/null || true
    [ -z "$wm_pid" ] || kill "$wm_pid" 2>/dev/null || true
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

step() { echo "wine: $*"; }
fail() {
    echo "wine: FAILED: $*" >&2
    exit 1
}

# A display of its own, with a window manager so windows are mapped and framed as on a desktop.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=:$(cat "$work/display")
openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm_pid=$!

step "a fresh prefix in $WINEPREFIX"
wine wineboot --init >"$work/wineboot.log" 2>&1 || fail "wineboot (see nothing but: $(tail -n 3 "$work/wineboot.log"))"
wineserver -w
# A fresh prefix has no Windows fonts: Wine's own Tahoma is the default face of its dialogs.
fonts=$WINEPREFIX/drive_c/windows/Fonts
mkdir -p "$fonts"
cp /usr/share/wine/fonts/tahoma*.ttf "$fonts/"

# Waits for a visible window of the program (Wine names its class after the .exe), compares its
# title, keeps a screenshot and checks that something was drawn in it.
expect_window() {
    local exe=$1 title=$2 shot=$3 id=
    for _ in $(seq 120); do
        id=$(xdotool search --onlyvisible --classname "^$exe\$" 2>/dev/null | head -n 1 || true)
        [ -n "$id" ] && [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$title" ] && break
        id=
        sleep 0.5
    done
    [ -n "$id" ] || fail "$exe showed no window \"$title\""
    sleep 1 # let it paint
    import -window root "$out/$shot.png"
    local colours
    colours=$(import -window "$id" png:- | identify -format '%k' -)
    [ "$colours" -ge 8 ] || fail "$exe's window \"$title\" is blank ($colours colours)"
    step "  $exe: window \"$title\" ($colours colours), $out/$shot.png"
}

# Starts a program in the background, out of this shell's jobs (it ends with the Wine server).
launch() {
    local log=$1
    shift
    "$@" >"$log" 2>&1 &
    disown
}

stop_programs() {
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
}

step "silent install: $(basename "$installer") /S"
timeout 300 wine "$installer" /S >"$work/install.log" 2>&1 || fail "the installer exited with $?"
wineserver -w
root="$WINEPREFIX/drive_c/Program Files/vestrel"
menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/vestrel"
for f in vestrel.exe pennard.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll platforms/qwindows.dll \
    styles/qwindowsvistastyle.dll translations/qtbase_ru.qm libstdc++-6.dll \
    libgcc_s_seh-1.dll libwinpthread-1.dll Uninstall.exe; do
    [ -f "$root/$f" ] || fail "not installed: $f"
done
for entry in "Азбука Морзе" "Сигнальные флаги"; do
    [ -f "$menu/$entry.lnk" ] || fail "no Start-menu entry \"$entry\" (found: $(ls "$menu" 2>&1 | tr '\n' ' '))"
done
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\vestrel'
wine reg query "$uninstall_key" /v UninstallString >"$work/reg.log" 2>&1 ||
    fail "no uninstaller registered under $uninstall_key"
step "  installed under C:\\Program Files\\vestrel, Start-menu entries and uninstaller registered"

step "the installed programs"
launch "$work/vestrel.log" wine "C:\\Program Files\\vestrel\\vestrel.exe"
expect_window vestrel.exe "ГЛАВНОЕ МЕНЮ" installed-vestrel
stop_programs
launch "$work/pennard.log" wine "C:\\Program Files\\vestrel\\pennard.exe"
expect_window pennard.exe "Form1" installed-pennard
stop_programs

step "the portable zip: $(basename "$portable")"
mkdir -p "$work/usb"
(cd "$work/usb" && unzip -q "$portable")
usb=$(find "$work/usb" -mindepth 1 -maxdepth 1 -type d | head -n 1)
[ -f "$usb/vestrel.exe" ] || fail "no vestrel.exe at the top of the zip's folder"
(cd "$usb" && launch "$work/portable.log" wine vestrel.exe)
expect_window vestrel.exe "ГЛАВНОЕ МЕНЮ" portable-vestrel
stop_programs

# The autotests run beside the zip's files, so they also find nothing but what is shipped
# (and Qt's test library).
step "autotests on the windows platform"
cp "$qt/bin/Qt6Test.dll" "$usb/"
failed=0
for t in tst_fonts tst_mainmenu tst_decoding tst_encoding tst_flagboard; do
    cp "$build/$t.exe" "$usb/"
    set +e
    (cd "$usb" && timeout 600 wine "$t.exe" -platform windows -o "$t.txt,txt" >/dev/null 2>&1)
    status=$?
    set -e
    cp "$usb/$t.txt" "$out/" 2>/dev/null || true
    totals=$(grep -a '^Totals:' "$out/$t.txt" 2>/dev/null || echo "no result (exit $status)")
    step "  $t: $totals"
    if [ "$status" -ne 0 ]; then
        grep -a -A 2 '^FAIL!' "$out/$t.txt" 2>/dev/null | head -n 30 >&2 || true
        failed=1
    fi
    stop_programs
done
[ "$failed" -eq 0 ] || fail "autotests (results in $out)"

step "silent uninstall"
timeout 300 wine "C:\\Program Files\\vestrel\\Uninstall.exe" /S >"$work/uninstall.log" 2>&1 ||
    fail "the uninstaller exited with $?"
# It copies itself away and goes on from there; wait for that copy to finish.
timeout 300 wineserver -w || true
[ ! -e "$root" ] || fail "left behind: $(cd "$root" && find . | head -n 10 | tr '\n' ' ')"
[ ! -e "$menu" ] || fail "Start-menu entries left behind"
! wine reg query "$uninstall_key" >/dev/null 2>&1 || fail "uninstaller still registered"
step "  files, Start-menu entries and registration gone"
step "all passed"
