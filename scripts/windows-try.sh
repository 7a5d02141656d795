#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Tries the Windows packages as a school's technician would, under Wine, in a fresh Wine prefix
# on a private virtual display; fails at the first thing that fails.
#   - version resources of both programs, the installer and its uninstaller (read from the
#     files with python3-pefile): Russian names, the package's name, version, publisher and
#     copyright line;
#   - a silent install that cannot write one of its files ends with a non-zero status and
#     leaves nothing but what blocked it;
#   - the installer, run silently from a folder with Cyrillic letters and spaces: files,
#     licences (with Windows' line ends), Start-menu and desktop shortcuts, the programs-list
#     entry (names, publisher, version, size, folder, help link, quiet uninstall command of
#     Windows' graphical kind); both installed programs open their windows; installing again
#     while vestrel runs stops with status 2 and changes nothing;
#   - installing again into another folder (again Cyrillic with spaces, without desktop
#     shortcuts) replaces the first copy: one copy, one entry;
#   - the entry's quiet uninstall command returns only when all is gone: files, folder,
#     shortcuts, entry and registry keys;
#   - the MSI's summary is Russian; one that cannot write a file is rolled back with a
#     non-zero status; it installs and is removed silently with msiexec, and a newer MSI
#     replaces it;
#   - the installer run page by page: its finish page starts vestrel, not as its own child;
#   - the portable zip unpacks into one folder vestrel-<version> with ПРОЧТИ.txt and the
#     licences, its vestrel opens its window, and a short set of the autotests passes beside
#     its files on the native Windows platform;
#   - the installer, the MSI and the zip carry the same files byte for byte, the programs
#     those of the build.
#   windows-try.sh <build folder> <Qt for Windows prefix>
# Screenshots and the autotests' results are kept in <build folder>/wine-try.
set -euo pipefail
# shellcheck source=scripts/virtual-display.sh
source "$(dirname "${BASH_SOURCE[0]}")/virtual-display.sh"

build=$(realpath "$1")
qt=$2
out=$build/wine-try
package=$build/package
installer=$(find "$package" -maxdepth 1 -name 'vestrel-*-win64.exe' | head -n 1)
msi=$(find "$package" -maxdepth 1 -name 'vestrel-*-win64.msi' | head -n 1)
portable=$(find "$package" -maxdepth 1 -name 'vestrel-*-win64.zip' | head -n 1)
[ -n "$installer" ] && [ -n "$msi" ] && [ -n "$portable" ] || {
    echo "windows-try.sh: no installer, MSI or zip in $package" >&2
    exit 1
}

# What the packages must say of themselves, as the build configured it.
cpack_value() {
    sed -n "s/^set($1 \"\\(.*\\)\")\$/\\1/p" "$build/CPackConfig.cmake" | head -n 1
}
version=$(cpack_value CPACK_PACKAGE_VERSION)
publisher=$(cpack_value CPACK_PACKAGE_VENDOR)
title=$(cpack_value CPACK_VESTREL_TITLE)
vestrel_name=$(cpack_value CPACK_VESTREL_VESTREL_NAME)
pennard_name=$(cpack_value CPACK_VESTREL_PENNARD_NAME)
[ -n "$version" ] && [ -n "$publisher" ] && [ -n "$title" ] || {
    echo "windows-try.sh: no version, publisher or title in $build/CPackConfig.cmake" >&2
    exit 1
}

work=$(mktemp -d /tmp/vestrel-wine.XXXXXX)
rm -rf "$out"
mkdir -p "$out"
export WINEPREFIX=$work/prefix WINEARCH=win64 WINEDEBUG=-all
# A home of its own too: what Wine and openbox keep there (caches, logs) stays out of the user's.
# Mesa, under Wine's drawing, finds its shader cache by the XDG folders or the account's home,
# not HOME: those are named as well.
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_CACHE_HOME=$work/home/.cache \
    XDG_DATA_HOME=$work/home/.local/share
mkdir -p "$HOME"
# No Mono or Gecko to offer, and no menu entries on this machine's desktop for the shortcuts.
export WINEDLLOVERRIDES='mscoree,mshtml=;winemenubuilder.exe=d'
# Wine's console output (reg query) in UTF-8, so the Russian values can be compared.
export LC_ALL=C.UTF-8

cleanup() {
    wineserver -k 2>/dev/null || true
    virtual_display_stop_all
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

step() { echo "wine: $*"; }
fail() {
    echo "wine: FAILED: $*" >&2
    exit 1
}

# The version resource's strings of a Windows executable, as NAME=value lines, and the fixed
# part's file version as FixedFileVersion=a.b.c.d.
version_resource() {
    /usr/bin/python3 - "$1" <<'EOF'
import sys
import pefile

pe = pefile.PE(sys.argv[1], fast_load=True)
pe.parse_data_directories(directories=[pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_RESOURCE"]])
for info in getattr(pe, "FileInfo", []):
    for entry in info:
        for table in getattr(entry, "StringTable", []):
            for key, value in table.entries.items():
                print(f"{key.decode()}={value.decode()}")
for fixed in getattr(pe, "VS_FIXEDFILEINFO", []):
    ms, ls = fixed.FileVersionMS, fixed.FileVersionLS
    print(f"FixedFileVersion={ms >> 16}.{ms & 0xffff}.{ls >> 16}.{ls & 0xffff}")
EOF
}

# Checks a file's version resource: its description, and the package's name, version,
# publisher and copyright line.
check_version_resource() {
    local file=$1 description=$2 info
    info=$(version_resource "$file") || fail "$(basename "$file"): its version resource could not be read"
    resource_value() { sed -n "s/^$1=//p" <<<"$info" | head -n 1; }
    [ "$(resource_value FileDescription)" = "$description" ] ||
        fail "$(basename "$file"): file description '$(resource_value FileDescription)', not '$description'"
    [ "$(resource_value ProductName)" = "$title" ] || fail "$(basename "$file"): product name '$(resource_value ProductName)'"
    [ "$(resource_value CompanyName)" = "$publisher" ] || fail "$(basename "$file"): publisher '$(resource_value CompanyName)'"
    [ "$(resource_value ProductVersion)" = "$version" ] || fail "$(basename "$file"): product version '$(resource_value ProductVersion)'"
    [ "$(resource_value FileVersion)" = "$version" ] || fail "$(basename "$file"): file version '$(resource_value FileVersion)'"
    [ "$(resource_value FixedFileVersion)" = "$version.0" ] || fail "$(basename "$file"): fixed version '$(resource_value FixedFileVersion)'"
    [[ $(resource_value LegalCopyright) == "© "[0-9]*" $publisher" ]] ||
        fail "$(basename "$file"): copyright '$(resource_value LegalCopyright)'"
    step "  $(basename "$file"): \"$description\", $title $version, $(resource_value LegalCopyright)"
}

step "version resources"
check_version_resource "$build/vestrel.exe" "$vestrel_name"
check_version_resource "$build/pennard.exe" "$pennard_name"
check_version_resource "$installer" "Установка и удаление «$title»"

# A display of its own, with a window manager so windows are mapped and framed as on a desktop.
virtual_display_start --size 1280x1024 --depth 24 --wm openbox --log-dir "$work" ||
    fail "no virtual display at 1280x1024 (logs in $work)"

step "a fresh prefix in $WINEPREFIX"
wine wineboot --init >"$work/wineboot.log" 2>&1 || fail "wineboot (see nothing but: $(tail -n 3 "$work/wineboot.log"))"
wineserver -w
# A fresh prefix has no Windows fonts: Wine's own Tahoma is the default face of its dialogs.
fonts=$WINEPREFIX/drive_c/windows/Fonts
mkdir -p "$fonts"
cp /usr/share/wine/fonts/tahoma*.ttf "$fonts/"
drive_c=$WINEPREFIX/drive_c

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

# Runs a Windows command line exactly as written, as the programs list or a deployment tool
# does (Wine would quote and escape arguments given one by one), and waits for it: a small
# helper, built here with the cross compiler, reads it from a UTF-8 file and starts it.
cat >"$work/run.c" <<'EOF'
#include <stdio.h>
#include <windows.h>

int wmain(int argc, wchar_t **argv)
{
    static char text[32768];
    static wchar_t line[32768];
    STARTUPINFOW startup = {sizeof startup};
    PROCESS_INFORMATION process;
    DWORD status = 104;
    FILE *file;
    size_t size;

    if (argc != 2 || !(file = _wfopen(argv[1], L"rb")))
        return 101;
    size = fread(text, 1, sizeof text - 1, file);
    fclose(file);
    text[size] = 0;
    if (!MultiByteToWideChar(CP_UTF8, 0, text, -1, line, 32768))
        return 102;
    if (!CreateProcessW(NULL, line, NULL, NULL, FALSE, 0, NULL, NULL, &startup, &process))
        return 103;
    WaitForSingleObject(process.hProcess, INFINITE);
    GetExitCodeProcess(process.hProcess, &status);
    return (int)status;
}
EOF
x86_64-w64-mingw32-gcc-posix -municode -O2 -s -o "$drive_c/run-command-line.exe" "$work/run.c" ||
    fail "could not build the command-line helper"
run_command_line() {
    printf '%s' "$1" >"$drive_c/command-line.txt"
    timeout 300 wine 'C:\run-command-line.exe' 'C:\command-line.txt'
}

# A registry value's data (empty when there is none): exported by Wine's reg, which writes
# UTF-16 files (its console output loses what is not ASCII). Numbers come as 0x... .
reg_value() {
    rm -f "$drive_c/value.reg"
    wine reg export "$1" 'C:\value.reg' /y >/dev/null 2>&1 || return 0
    iconv -f UTF-16LE -t UTF-8 "$drive_c/value.reg" | tr -d '\r' | awk -v name="\"$2\"" '
        index($0, name "=") == 1 {
            value = substr($0, length(name) + 2)
            if (value ~ /^dword:/) { print "0x" substr(value, 7) }
            else { gsub(/^"|"$/, "", value); gsub(/\\\\/, "\\", value); gsub(/\\"/, "\"", value); print value }
            exit
        }'
}
reg_exists() { wine reg query "$1" >/dev/null 2>&1; }
# The Unix path of a Windows one on drive C:.
unix_path() {
    local path=${1#[Cc]:\\}
    printf '%s/%s\n' "$drive_c" "${path//\\//}"
}

uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\vestrel'
old_key='HKLM\Software\vestrel'
menu=$drive_c/ProgramData/Microsoft/Windows/Start\ Menu/Programs
desktop=$drive_c/users/Public/Desktop
shipped=(vestrel.exe pennard.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll platforms/qwindows.dll
    styles/qwindowsvistastyle.dll translations/qtbase_ru.qm libstdc++-6.dll libgcc_s_seh-1.dll
    libwinpthread-1.dll LICENSE.txt ПРОЧТИ.txt licenses/Qt.txt licenses/Qt6-copyright.txt
    licenses/LGPL-3.0.txt licenses/GPL-3.0.txt licenses/MinGW-w64.txt
    licenses/gcc-runtime-copyright.txt licenses/mingw-w64-copyright.txt)

check_installed_files() {
    local root=$1 f
    for f in "${shipped[@]}"; do
        [ -f "$root/$f" ] || fail "not installed: $f (in $root)"
    done
}

# The programs-list entry of the installer's copy in folder $1.
check_entry() {
    local folder=$1 value
    [ "$(reg_value "$uninstall_key" DisplayName)" = "$title" ] ||
        fail "programs list: name '$(reg_value "$uninstall_key" DisplayName)', not '$title'"
    [ "$(reg_value "$uninstall_key" Publisher)" = "$publisher" ] ||
        fail "programs list: publisher '$(reg_value "$uninstall_key" Publisher)'"
    [ "$(reg_value "$uninstall_key" DisplayVersion)" = "$version" ] || fail "programs list: version"
    [ "$(reg_value "$uninstall_key" InstallLocation)" = "$folder" ] ||
        fail "programs list: folder '$(reg_value "$uninstall_key" InstallLocation)', not '$folder'"
    [ "$(reg_value "$uninstall_key" DisplayIcon)" = "$folder\\vestrel.exe,0" ] || fail "programs list: icon"
    value=$(reg_value "$uninstall_key" EstimatedSize)
    [ -n "$value" ] && [ $((value)) -gt 10000 ] || fail "programs list: estimated size '$value'"
    [ "$(reg_value "$uninstall_key" QuietUninstallString)" = "\"$folder\\QuietUninstall.exe\"" ] ||
        fail "programs list: quiet uninstall '$(reg_value "$uninstall_key" QuietUninstallString)'"
    [ "$(reg_value "$uninstall_key" HelpLink)" = "$folder\\ПРОЧТИ.txt" ] ||
        fail "programs list: help link '$(reg_value "$uninstall_key" HelpLink)'"
    ! reg_exists "$old_key" || fail "$old_key was made"
    step "  programs list: \"$title\" $version by \"$publisher\", $((value)) KB in $folder"
}

check_shortcuts() {
    local with_desktop=$1 name
    for name in "$vestrel_name" "$pennard_name"; do
        [ -f "$menu/$name.lnk" ] || fail "no Start-menu entry \"$name\""
        if [ "$with_desktop" = yes ]; then
            [ -f "$desktop/$name.lnk" ] || fail "no desktop shortcut \"$name\""
        else
            [ ! -e "$desktop/$name.lnk" ] || fail "a desktop shortcut \"$name\" though /NODESKTOP"
        fi
    done
    [ ! -e "$menu/vestrel" ] || fail "a Start-menu folder \"vestrel\""
    ! find "$menu" -iname '*uninstall*' | grep -q . || fail "an uninstall shortcut in the Start menu"
}

# Small Windows helpers of the checks below, built with the cross compiler like the one above:
# what Windows' own installer service reads from an MSI's summary, and which process started
# which.
cat >"$work/summary.c" <<'CEOF'
#include <stdio.h>
#include <windows.h>
#include <msi.h>
#include <msiquery.h>

int wmain(int argc, wchar_t **argv)
{
    static const struct { UINT id; const char *name; } properties[] = {
        {1, "Codepage"}, {2, "Title"}, {3, "Subject"}, {4, "Author"}, {5, "Keywords"},
        {6, "Comments"}, {7, "Template"}};
    MSIHANDLE summary;
    if (argc != 2 || MsiGetSummaryInformationW(0, argv[1], 0, &summary) != ERROR_SUCCESS)
        return 1;
    for (size_t i = 0; i < sizeof properties / sizeof *properties; ++i) {
        static wchar_t text[4096];
        static char utf8[16384];
        UINT type;
        INT number = 0;
        FILETIME time;
        DWORD size = 4096;
        text[0] = 0;
        if (MsiSummaryInfoGetPropertyW(summary, properties[i].id, &type, &number, &time, text,
                                       &size) != ERROR_SUCCESS)
            return 2;
        if (type == VT_I2 || type == VT_I4)
            swprintf(text, 4096, L"%d", number);
        WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8, NULL, NULL);
        printf("%s=%s\n", properties[i].name, utf8);
    }
    MsiCloseHandle(summary);
    return 0;
}
CEOF
x86_64-w64-mingw32-gcc-posix -municode -O2 -s -o "$drive_c/msi-summary.exe" "$work/summary.c" -lmsi ||
    fail "could not build the MSI summary helper"
cat >"$work/processes.c" <<'CEOF'
#include <stdio.h>
#include <windows.h>
#include <tlhelp32.h>

int main(void)
{
    PROCESSENTRY32W entry = {sizeof entry};
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE || !Process32FirstW(snapshot, &entry))
        return 1;
    do {
        char name[MAX_PATH * 4];
        WideCharToMultiByte(CP_UTF8, 0, entry.szExeFile, -1, name, sizeof name, NULL, NULL);
        printf("%lu\t%lu\t%s\n", entry.th32ProcessID, entry.th32ParentProcessID, name);
    } while (Process32NextW(snapshot, &entry));
    CloseHandle(snapshot);
    return 0;
}
CEOF
x86_64-w64-mingw32-gcc-posix -O2 -s -o "$drive_c/processes.exe" "$work/processes.c" ||
    fail "could not build the process list helper"
# The Windows processes as "id<TAB>parent id<TAB>program" lines.
windows_processes() { wine 'C:\processes.exe' 2>/dev/null | tr -d '\r'; }

# What a folder holds, one path a line, for the messages below.
folder_listing() { (cd "$1" && find . -mindepth 1 | sed 's|^\./||' | sort | head -n 20 | tr '\n' ' '); }

# A folder stands where the installer would write one of its files ($1 inside the install
# folder $2): Windows refuses to open it for writing, as it refuses a file another program holds.
# The folder then holds that and nothing else.
block_file() {
    mkdir -p "$(unix_path "$2")/$1"
}
expect_only_blocker() {
    local root=$1 blocker=$2 listing expected
    listing=$(folder_listing "$(unix_path "$root")")
    expected="${blocker%%/*} "
    [ "$blocker" = "${blocker%%/*}" ] || expected="${blocker%%/*} $blocker "
    [ "$listing" = "$expected" ] || fail "left half-installed in $root: $listing"
}

# A silent install that cannot write one of its files ends with a non-zero status and takes
# back what it copied: no programs, shortcuts or programs-list entry.
try_blocked_install() {
    local folder=$1 blocker=styles/qwindowsvistastyle.dll status=0
    step "silent install that cannot write $blocker: stopped, nothing left"
    block_file "$blocker" "$folder"
    timeout 300 wine "$installer_win" /S >"$work/install-blocked.log" 2>&1 || status=$?
    wineserver -w
    [ "$status" -ne 0 ] || fail "the installer reported success though it could not write $blocker"
    expect_only_blocker "$folder" "$blocker"
    ! reg_exists "$uninstall_key" || fail "a programs-list entry though the install failed"
    for name in "$vestrel_name" "$pennard_name"; do
        [ ! -e "$menu/$name.lnk" ] && [ ! -e "$desktop/$name.lnk" ] || fail "a shortcut \"$name\" though the install failed"
    done
    rm -rf "$(unix_path "$folder")"
    step "  status $status, nothing but the blocking folder left"
}

# An update while the installed vestrel runs stops before it changes anything: status 2, and
# the installed copy works as before.
try_update_while_running() {
    local folder=$1 status=0
    step "silent install while vestrel runs: stopped, the installed copy kept"
    launch "$work/running.log" wine "$folder\\vestrel.exe"
    expect_window vestrel.exe "ГЛАВНОЕ МЕНЮ" running-vestrel
    timeout 300 wine "$installer_win" /S >"$work/install-running.log" 2>&1 || status=$?
    [ "$status" -eq 2 ] || fail "the installer over a running vestrel exited with $status, not 2"
    stop_programs
    check_installed_files "$(unix_path "$folder")"
    check_entry "$folder"
    step "  status 2, files and entry as they were"
}

# The same for the MSI: msiexec's rollback takes back what it copied.
try_blocked_msi() {
    local folder=$1 blocker=styles/qwindowsvistastyle.dll status=0
    step "msiexec /i /qn that cannot write $blocker: rolled back"
    block_file "$blocker" "$folder"
    timeout 300 wine msiexec /i "$msi_win" /qn >"$work/msi-blocked.log" 2>&1 || status=$?
    wineserver -w
    # msiexec's status 1603 (fatal error) reaches the shell as its low byte.
    [ "$status" -ne 0 ] || fail "msiexec reported success though it could not write $blocker"
    expect_only_blocker "$folder" "$blocker"
    ! reg_exists "$msi_key" || fail "MSI: a programs-list entry though the install failed"
    rm -rf "$(unix_path "$folder")"
    step "  status $status, nothing but the blocking folder left"
}

# The summary as the installer service of a Russian Windows reads it (Wine's reads its texts
# in the system's code page, not the summary's own): in Russian, for a Russian product.
check_msi_summary() {
    local summary value
    # Under that locale Wine reads its command line in code page 1251 too: the path is ASCII.
    cp "$msi" "$drive_c/summary.msi"
    summary=$(LC_ALL=ru_RU.UTF-8 wine 'C:\msi-summary.exe' 'C:\summary.msi' 2>/dev/null | tr -d '\r') ||
        fail "MSI: no summary could be read"
    summary_value() { sed -n "s/^$1=//p" <<<"$summary"; }
    [ "$(summary_value Codepage)" = 1251 ] || fail "MSI summary: code page '$(summary_value Codepage)'"
    [ "$(summary_value Template)" = "x64;1049" ] || fail "MSI summary: template '$(summary_value Template)'"
    [ "$(summary_value Title)" = "Установка и удаление «$title»" ] || fail "MSI summary: title '$(summary_value Title)'"
    [ "$(summary_value Subject)" = "$title $version" ] || fail "MSI summary: subject '$(summary_value Subject)'"
    [ "$(summary_value Author)" = "$publisher" ] || fail "MSI summary: author '$(summary_value Author)'"
    for value in "«$vestrel_name» (vestrel.exe)" "«$pennard_name» (pennard.exe)"; do
        [[ $(summary_value Comments) == *"$value"* ]] || fail "MSI summary: comments '$(summary_value Comments)'"
    done
    step "  summary: \"$(summary_value Title)\", $(summary_value Template), code page 1251"
}

# Every shipped file's checksum in the folder $2, kept under the name $1; the programs are
# compared with the build's own.
record_checksums() {
    local name=$1 root=$2 f
    for f in "${shipped[@]}"; do
        printf '%s  %s\n' "$(sha256sum <"$root/$f" | cut -d' ' -f1)" "$f"
    done >"$work/checksums-$name"
}
check_same_files() {
    local name f
    for f in vestrel.exe pennard.exe; do
        grep -qxF "$(sha256sum <"$build/$f" | cut -d' ' -f1)  $f" "$work/checksums-installer" ||
            fail "the installer's $f is not the one built"
    done
    for name in msi zip; do
        cmp -s "$work/checksums-installer" "$work/checksums-$name" ||
            fail "the $name's files differ from the installer's: $(diff "$work/checksums-installer" "$work/checksums-$name" | grep '^>' | head -n 3 | tr '\n' ' ')"
    done
    step "  installer, MSI and zip: the same ${#shipped[@]} files byte for byte; vestrel.exe $(cut -c1-16 <<<"$(grep ' vestrel.exe$' "$work/checksums-installer")")…"
}

# Texts a person opens: Windows' line ends on every line.
check_text_line_ends() {
    local root=$1 f
    for f in "$root/LICENSE.txt" "$root/ПРОЧТИ.txt" "$root"/licenses/*.txt; do
        [ -f "$f" ] || fail "no ${f#"$root"/}"
        ! grep -q -v $'\r$' "$f" || fail "${f#"$root"/} has lines without Windows' line end"
    done
}

# The quiet uninstall command starts a program of Windows' graphical kind: no console window.
check_windowless() {
    local program=$1
    [ "$(/usr/bin/python3 -c 'import sys, pefile
print(pefile.PE(sys.argv[1], fast_load=True).OPTIONAL_HEADER.Subsystem)' "$program")" = 2 ] ||
        fail "$(basename "$program") is a console program: it opens a console window"
}

# The installer as a person runs it, each page with Enter, the finish page's start box left
# ticked: vestrel is started, and not by the installer, whose rights it would have.
try_finish_page() {
    local folder=$1 installer_id= vestrel_line parent
    step "the installer page by page; the finish page starts vestrel"
    launch "$work/install-pages.log" wine "$installer_win"
    for _ in $(seq 60); do
        installer_id=$(windows_processes | awk -F'\t' -v exe="$(basename "$installer")" '$3 == exe { print $1; exit }')
        [ -n "$installer_id" ] && xdotool search --onlyvisible --name "^Установка «" >/dev/null 2>&1 && break
        sleep 0.5
    done
    [ -n "$installer_id" ] || fail "the installer showed no window"
    installer_pages 99 vestrel.exe || true
    expect_window vestrel.exe "ГЛАВНОЕ МЕНЮ" finish-page-vestrel
    vestrel_line=$(windows_processes | awk -F'\t' '$3 == "vestrel.exe"' | head -n 1)
    parent=$(cut -f2 <<<"$vestrel_line")
    [ -n "$parent" ] && [ "$parent" != "$installer_id" ] || fail "vestrel was started by the installer itself"
    stop_programs
    check_installed_files "$(unix_path "$folder")"
    step "  vestrel started by process $parent, not by the installer ($installer_id)"
}

# Presses Enter on the installer's page until $1 windows of it are open (a message box over a
# page makes two) or the program $2 shows a window.
installer_pages() {
    local windows=$1 program=$2 page
    for _ in $(seq 40); do
        [ "$(xdotool search --onlyvisible --name "^Установка «" 2>/dev/null | wc -l)" -lt "$windows" ] || return 0
        [ -z "$program" ] || ! xdotool search --onlyvisible --classname "^$program\$" >/dev/null 2>&1 || return 0
        page=$(xdotool search --onlyvisible --name "^Установка «" 2>/dev/null | tail -n 1 || true)
        [ -z "$page" ] || xdotool windowactivate --sync "$page" key --clearmodifiers Return 2>/dev/null || true
        sleep 1.5
    done
    return 1
}

# The installer page by page into a folder where it cannot write a file: it asks to retry or
# cancel; cancelled, it has taken back what it copied by the time its page says it stopped,
# and it ends with a non-zero status.
try_blocked_pages() {
    local folder=$1 blocker=styles/qwindowsvistastyle.dll status page pid
    step "the installer page by page, a file it cannot write: cancelled, nothing left"
    block_file "$blocker" "$folder"
    rm -f "$work/pages-status"
    (timeout 300 wine "$installer_win" >"$work/install-pages-blocked.log" 2>&1 && echo 0 >"$work/pages-status" ||
        echo $? >"$work/pages-status") &
    pid=$!
    installer_pages 2 "" || fail "the installer asked nothing about $blocker"
    sleep 1
    import -window root "$out/file-error.png"
    # The message box is the smaller of the two windows; Escape is its «Отмена».
    page=$(for id in $(xdotool search --onlyvisible --name "^Установка «" 2>/dev/null); do
        eval "$(xdotool getwindowgeometry --shell "$id")"
        echo "$((WIDTH * HEIGHT)) $id"
    done | sort -n | head -n 1 | cut -d' ' -f2)
    [ -n "$page" ] || fail "the installer's message box is gone"
    xdotool windowactivate --sync "$page" key --clearmodifiers Escape 2>/dev/null || true
    sleep 3
    expect_only_blocker "$folder" "$blocker"
    ! reg_exists "$uninstall_key" || fail "a programs-list entry though the install was cancelled"
    import -window root "$out/install-stopped.png"
    page=$(xdotool search --onlyvisible --name "^Установка «" 2>/dev/null | tail -n 1 || true)
    [ -z "$page" ] || xdotool windowactivate --sync "$page" key --clearmodifiers Escape 2>/dev/null || true
    wait "$pid" || true
    status=$(cat "$work/pages-status" 2>/dev/null || echo none)
    [ "$status" != none ] && [ "$status" -ne 0 ] || fail "the cancelled installer exited with $status"
    rm -rf "$(unix_path "$folder")"
    step "  status $status, nothing but the blocking folder left; $out/file-error.png"
}

# Runs one autotest in the folder $1 in a Wine desktop of its own. There Wine decides which
# window is active by Windows' own rule, under which a program in the foreground may activate
# any of its windows; on the X display that is left to the window manager, whose
# focus-stealing prevention may refuse a window brought back from minimised, so that a test
# would wait in vain. The desktop does not pass on the test's exit status: the results do.
run_autotest() {
    local folder=$1 test=$2
    rm -f "$folder/$test.txt"
    (cd "$folder" && timeout 600 wine explorer /desktop=autotests,1280x1024 "$test.exe" \
        -platform windows -o "$test.txt,txt" >/dev/null 2>&1) || return
    grep -aq '^Totals: [0-9]* passed, 0 failed, ' "$folder/$test.txt" 2>/dev/null
}

# The installer is run as a technician downloads it: from a folder with Cyrillic and spaces.
downloads="$drive_c/users/Public/Загрузки для школы"
mkdir -p "$downloads"
cp "$installer" "$downloads/"
installer_win="C:\\users\\Public\\Загрузки для школы\\$(basename "$installer")"

first='C:\Program Files\vestrel'
try_blocked_install "$first"
step "silent install: $(basename "$installer") /S, from \"${installer_win%\\*}\""
timeout 300 wine "$installer_win" /S >"$work/install.log" 2>&1 || fail "the installer exited with $?"
wineserver -w
check_installed_files "$(unix_path "$first")"
[ -f "$(unix_path "$first")/Uninstall.exe" ] || fail "no Uninstall.exe"
check_version_resource "$(unix_path "$first")/Uninstall.exe" "Установка и удаление «$title»"
check_shortcuts yes
check_entry "$first"
check_version_resource "$(unix_path "$first")/QuietUninstall.exe" "Тихое удаление «$title»"
check_windowless "$(unix_path "$first")/QuietUninstall.exe"
check_text_line_ends "$(unix_path "$first")"
record_checksums installer "$(unix_path "$first")"

step "the installed programs"
launch "$work/vestrel.log" wine "$first\\vestrel.exe"
expect_window vestrel.exe "ГЛАВНОЕ МЕНЮ" installed-vestrel
stop_programs
launch "$work/pennard.log" wine "$first\\pennard.exe"
expect_window pennard.exe "Form1" installed-pennard
stop_programs
try_update_while_running "$first"

step "the MSI over the installer's copy: refused"
cp "$msi" "$downloads/"
msi_win="C:\\users\\Public\\Загрузки для школы\\$(basename "$msi")"
product_code=$(msiinfo export "$msi" Property | tr -d '\r' | sed -n 's/^ProductCode\t//p')
msi_key="HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$product_code"
! timeout 300 wine msiexec /i "$msi_win" /qn >"$work/msi-refused.log" 2>&1 || fail "msiexec /i did not refuse"
wineserver -w
! reg_exists "$msi_key" || fail "the MSI registered itself beside the installer's copy"
check_installed_files "$(unix_path "$first")"
check_entry "$first"

second='C:\Школьные программы\Азбука Морзе'
step "installing again, into \"$second\", /NODESKTOP"
run_command_line "\"$installer_win\" /S /NODESKTOP /D=$second" >"$work/install2.log" 2>&1 ||
    fail "the second install exited with $?"
wineserver -w
[ ! -e "$(unix_path "$first")" ] || fail "the first copy is left: $(cd "$(unix_path "$first")" && find . | head -n 5 | tr '\n' ' ')"
check_installed_files "$(unix_path "$second")"
check_shortcuts no
check_entry "$second"
[ "$(wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' 2>/dev/null | tr -d '\r' |
    grep -c -i '\\vestrel$')" -eq 1 ] || fail "more than one programs-list entry"
launch "$work/vestrel2.log" wine "$second\\vestrel.exe"
expect_window vestrel.exe "ГЛАВНОЕ МЕНЮ" installed-again-vestrel
stop_programs

step "quiet uninstall, as the programs list has it"
quiet=$(reg_value "$uninstall_key" QuietUninstallString)
step "  $quiet"
run_command_line "$quiet" >"$work/uninstall.log" 2>&1 || fail "the quiet uninstall exited with $?"
# Checked straight away: the command has returned, so it must have finished.
[ ! -e "$(unix_path "$second")" ] ||
    fail "left behind when the uninstaller returned: $(cd "$(unix_path "$second")" && find . | head -n 10 | tr '\n' ' ')"
for name in "$vestrel_name" "$pennard_name"; do
    [ ! -e "$menu/$name.lnk" ] || fail "Start-menu entry \"$name\" left behind"
    [ ! -e "$desktop/$name.lnk" ] || fail "desktop shortcut \"$name\" left behind"
done
wineserver -w
! reg_exists "$uninstall_key" || fail "uninstaller still registered"
! reg_exists "$old_key" || fail "$old_key left behind"
step "  files, folder, shortcuts, entry and keys gone when it returned"

check_msi_summary
try_blocked_msi "$first"
step "the MSI: msiexec /i $(basename "$msi") /qn"
timeout 300 wine msiexec /i "$msi_win" /qn >"$work/msi.log" 2>&1 || fail "msiexec /i exited with $?"
wineserver -w
check_installed_files "$(unix_path "$first")"
# Windows puts the Start-menu entries of a per-machine MSI in the Start menu of all users;
# Wine's msi puts them in the installing user's one.
user_menu=$(find "$drive_c/users" -path '*/AppData/Roaming/Microsoft/Windows/Start Menu/Programs' -print -quit)
msi_menu=
for candidate in "$menu" "$user_menu"; do
    [ -n "$candidate" ] && [ -f "$candidate/$vestrel_name.lnk" ] && msi_menu=$candidate && break
done
[ -n "$msi_menu" ] || fail "MSI: no Start-menu entry \"$vestrel_name\""
[ -f "$msi_menu/$pennard_name.lnk" ] || fail "MSI: no Start-menu entry \"$pennard_name\""
[ "$(reg_value "$msi_key" DisplayName)" = "$title" ] || fail "MSI: programs list name '$(reg_value "$msi_key" DisplayName)'"
[ "$(reg_value "$msi_key" Publisher)" = "$publisher" ] || fail "MSI: publisher '$(reg_value "$msi_key" Publisher)'"
[ "$(reg_value "$msi_key" DisplayVersion)" = "$version" ] || fail "MSI: version '$(reg_value "$msi_key" DisplayVersion)'"
[ "$(reg_value "$msi_key" InstallLocation)" = "$first\\" ] ||
    fail "MSI: folder '$(reg_value "$msi_key" InstallLocation)'"
[ "$(reg_value "$msi_key" HelpLink)" = "$first\\ПРОЧТИ.txt" ] || fail "MSI: help link '$(reg_value "$msi_key" HelpLink)'"
record_checksums msi "$(unix_path "$first")"
step "  installed in $first, Start-menu entries in ${msi_menu#"$drive_c"/}"
step "  programs list: \"$title\" $version by \"$publisher\""
launch "$work/msi-vestrel.log" wine "$first\\vestrel.exe"
expect_window vestrel.exe "ГЛАВНОЕ МЕНЮ" msi-vestrel
stop_programs

step "the installer over the MSI's copy: refused"
status=0
timeout 300 wine "$installer_win" /S >"$work/install-refused.log" 2>&1 || status=$?
wineserver -w
[ "$status" -eq 3 ] || fail "the installer did not refuse (exit $status)"
! reg_exists "$uninstall_key" || fail "the installer registered itself beside the MSI's copy"
check_installed_files "$(unix_path "$first")"
[ ! -e "$(unix_path "$first")/Uninstall.exe" ] || fail "the installer wrote into the MSI's copy"
step "  it says so and leaves the MSI's copy alone"

# Another build of the MSI, of the given version, with a product and package code of its own:
# first the same version built again, then the next patch version; each replaces the one before.
upgrade_code=$(msiinfo export "$msi" Property | tr -d '\r' | sed -n 's/^UpgradeCode\t//p')
installed_key=$msi_key
for next_version in "$version" "${version%.*}.$((${version##*.} + 1))"; do
    next="$downloads/vestrel-$next_version-rebuilt-win64.msi"
    next_code={$(tr a-f A-F </proc/sys/kernel/random/uuid)}
    cp "$msi" "$next"
    msibuild "$next" \
        -q "UPDATE \`Property\` SET \`Value\` = '$next_version' WHERE \`Property\` = 'ProductVersion'" \
        -q "UPDATE \`Property\` SET \`Value\` = '$next_code' WHERE \`Property\` = 'ProductCode'" \
        -q "DELETE FROM \`Upgrade\` WHERE \`ActionProperty\` = 'WIX_UPGRADE_DETECTED'" \
        -q "INSERT INTO \`Upgrade\` (\`UpgradeCode\`, \`VersionMax\`, \`Attributes\`, \`ActionProperty\`) VALUES ('$upgrade_code', '$next_version', 513, 'WIX_UPGRADE_DETECTED')" ||
        fail "could not make an MSI of version $next_version"
    msibuild "$next" -s "$(msiinfo suminfo "$msi" | sed -n 's/^Subject: //p')" "$publisher" "x64;1049" \
        "{$(tr a-f A-F </proc/sys/kernel/random/uuid)}" || fail "could not give the MSI a package code"
    step "another MSI of version $next_version over it"
    timeout 300 wine msiexec /i "C:\\users\\Public\\Загрузки для школы\\$(basename "$next")" /qn \
        >"$work/msi-$next_version.log" 2>&1 || fail "msiexec /i of the MSI of version $next_version exited with $?"
    wineserver -w
    ! reg_exists "$installed_key" || fail "MSI: the entry it replaces is left"
    installed_key="HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$next_code"
    [ "$(reg_value "$installed_key" DisplayVersion)" = "$next_version" ] || fail "MSI: no entry of version $next_version"
    check_installed_files "$(unix_path "$first")"
    step "  one entry, version $next_version"
done
newer_code=$next_code
newer_key=$installed_key

step "msiexec /x /qn"
timeout 300 wine msiexec /x "$newer_code" /qn >"$work/msi-remove.log" 2>&1 || fail "msiexec /x exited with $?"
wineserver -w
[ ! -e "$(unix_path "$first")" ] ||
    fail "MSI: left behind: $(cd "$(unix_path "$first")" && find . | head -n 10 | tr '\n' ' ')"
for name in "$vestrel_name" "$pennard_name"; do
    [ ! -e "$msi_menu/$name.lnk" ] || fail "MSI: Start-menu entry \"$name\" left behind"
done
! reg_exists "$newer_key" || fail "MSI: still in the programs list"
! reg_exists "$old_key" || fail "MSI: $old_key made"
step "  files, folder, Start-menu entries and entry gone"

try_blocked_pages "$first"
try_finish_page "$first"
run_command_line "$(reg_value "$uninstall_key" QuietUninstallString)" >"$work/uninstall-pages.log" 2>&1 ||
    fail "the quiet uninstall after the finish page exited with $?"
[ ! -e "$(unix_path "$first")" ] || fail "left behind: $(folder_listing "$(unix_path "$first")")"

step "the portable zip: $(basename "$portable"), unpacked on a pupil's stick"
usb="$work/Флешка ученика"
mkdir -p "$usb"
(cd "$usb" && unzip -q "$portable")
top=$(cd "$usb" && find . -mindepth 1 -maxdepth 1 | sed 's|^\./||')
[ "$top" = "vestrel-$version" ] || fail "the zip does not hold one folder vestrel-$version: $(tr '\n' ' ' <<<"$top")"
usb=$usb/$top
check_installed_files "$usb"
check_text_line_ends "$usb"
record_checksums zip "$usb"
check_same_files
readme=$usb/ПРОЧТИ.txt
[ "$(head -c 3 "$readme" | od -An -tx1 | tr -d ' ')" = efbbbf ] || fail "ПРОЧТИ.txt is not marked as UTF-8"
for word in vestrel.exe pennard.exe "$vestrel_name" "$pennard_name" "Windows 10" "Windows 11" LICENSE.txt licenses; do
    grep -qF "$word" "$readme" || fail "ПРОЧТИ.txt does not mention $word"
done
grep -q $'\r$' "$readme" || fail "ПРОЧТИ.txt has no Windows line ends"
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
    status=0
    run_autotest "$usb" "$t" || status=$?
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

# --- The windows on a school laptop's screen -------------------------------------------------
# 1366x768 with a task bar of 40 pixels (the window manager keeps the bottom 40 pixels free and
# Wine takes its work area from it), at 96, 120 and 144 dots per inch (100, 125 and 150 %):
# tst_screens checks every window on the windows platform, in the folder given. At 125 and
# 150 % the frame Qt is told of is not quite the one the window manager draws around Wine's
# windows (their tops end up 3 to 4 pixels higher than Qt placed them), so there the checks
# are those of the pupil's reach: every button and text box by mouse and by keyboard, and
# message boxes over their windows.
set_log_pixels() {
    # Where a desktop's settings keep the scaling, and the older place Wine also reads.
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1 &&
        wine reg add 'HKCC\Software\Fonts' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
}
try_school_screens() {
    local dir=$1 dpi status failed=0
    local rc=$work/school-openbox.xml functions=()
    cat >"$rc" <<'EOF'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <margins><top>0</top><bottom>40</bottom><left>0</left><right>0</right></margins>
</openbox_config>
EOF
    stop_programs
    # Beside the first display, which comes back afterwards.
    virtual_display_start --size 1366x768 --depth 24 --wm openbox --wm-config "$rc" --log-dir "$work" ||
        fail "no virtual display at 1366x768 (logs in $work)"
    cp "$build/tst_screens.exe" "$dir/"
    for dpi in 96 120 144; do
        set_log_pixels "$dpi" || fail "LogPixels $dpi not set"
        stop_programs
        functions=()
        [ "$dpi" -eq 96 ] ||
            functions=(mouseReachesEveryControl keyboardReachesEveryControl messageBoxOverItsWindow)
        set +e
        (cd "$dir" && timeout 600 wine tst_screens.exe -platform windows "${functions[@]}" \
            -o "tst_screens-$dpi.txt,txt" >/dev/null 2>&1)
        status=$?
        set -e
        cp "$dir/tst_screens-$dpi.txt" "$out/" 2>/dev/null || true
        step "  1366x768, 40-pixel task bar, $dpi dpi: $(grep -a '^Totals:' "$out/tst_screens-$dpi.txt" 2>/dev/null ||
            echo "no result (exit $status)")"
        if [ "$status" -ne 0 ]; then
            grep -a -A 2 '^FAIL!' "$out/tst_screens-$dpi.txt" 2>/dev/null | head -n 30 >&2 || true
            failed=1
        fi
        stop_programs
    done
    set_log_pixels 96 || true
    stop_programs
    virtual_display_stop
    [ "$failed" -eq 0 ] || fail "the windows on a school laptop's screen (results in $out)"
}
# ----------------------------------------------------------------------------------------------

step "the windows on a school laptop's screen"
try_school_screens "$usb"
step "all passed"
