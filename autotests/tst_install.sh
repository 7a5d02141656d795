#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a temporary prefix and checks what a desktop finds there: both
# programs, their menu entries, software-centre data and icons, each validated by the tools
# desktops use. Then builds the Debian package and checks its dependencies, contents and
# identity (name, version, publisher, licence), and that Debian's own checker, lintian, reports
# nothing on it, pedantic and information tags included, but what the package overrides.
# Usage: tst_install.sh CMAKE CPACK BUILD_DIR
set -euo pipefail
export LC_ALL=C
cmake=$1 cpack=$2 build=$3

for tool in desktop-file-validate appstreamcli lintian; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is missing (apt-get install desktop-file-utils appstream lintian)"
        exit 77
    fi
done

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
prefix=$tmp/prefix
"$cmake" --install "$build" --prefix "$prefix" >"$tmp/install.log"

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# Width x height from a PNG's header.
png_size() {
    od -An -tu1 -j16 -N8 "$1" |
        awk '{ printf "%dx%d", (($1 * 256 + $2) * 256 + $3) * 256 + $4, (($5 * 256 + $6) * 256 + $7) * 256 + $8 }'
}

# The value of a key of a desktop file's main group.
desktop_value() {
    sed -n "s/^$2=//p" "$1" | head -n 1
}

# Cyrillic letters as UTF-8 bytes, so that no Russian locale needs to be installed.
cyrillic=$'[\xd0\xd1][\x80-\xbf]'
for program in vestrel pennard; do
    [ -x "$prefix/bin/$program" ] || fail "$program is not installed as a program"

    desktop=$prefix/share/applications/$program.desktop
    if [ ! -f "$desktop" ]; then
        fail "no desktop file for $program"
    else
        report=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate rejects $program.desktop"
        [ -z "$report" ] || fail "desktop-file-validate reports on $program.desktop: $report"
        exec=$(desktop_value "$desktop" Exec)
        [ -x "$prefix/bin/${exec%% *}" ] || fail "$program.desktop starts '$exec', which is not installed"
        for key in Name Comment; do
            desktop_value "$desktop" $key | grep -q "$cyrillic" || fail "$program.desktop: $key is not Russian"
        done
        [ "$(desktop_value "$desktop" Categories)" = "Education;" ] || fail "$program.desktop: Categories"

        icon=$(desktop_value "$desktop" Icon)
        svg=$prefix/share/icons/hicolor/scalable/apps/$icon.svg
        grep -q '<svg' "$svg" 2>/dev/null || fail "no scalable icon $icon"
        sizes=0
        for png in "$prefix"/share/icons/hicolor/*x*/apps/"$icon".png; do
            [ -f "$png" ] || continue
            folder=$(basename "$(dirname "$(dirname "$png")")")
            [ "$(png_size "$png")" = "$folder" ] || fail "$png is $(png_size "$png"), not $folder"
            sizes=$((sizes + 1))
        done
        [ "$sizes" -ge 3 ] || fail "$icon has PNG icons in $sizes sizes only"
    fi

    metainfo=$prefix/share/metainfo/org.vestrel.$program.metainfo.xml
    if [ ! -f "$metainfo" ]; then
        fail "no metainfo file for $program"
    else
        appstreamcli validate --no-net "$metainfo" >"$tmp/validate.log" 2>&1 ||
            fail "appstreamcli rejects $(basename "$metainfo"): $(cat "$tmp/validate.log")"
        grep -q '@' "$metainfo" && fail "$(basename "$metainfo") has unreplaced @VARIABLES@"
        grep -q "<launchable type=\"desktop-id\">$program.desktop</launchable>" "$metainfo" ||
            fail "$(basename "$metainfo") does not launch $program.desktop"
        grep -q "<binary>$program</binary>" "$metainfo" || fail "$(basename "$metainfo") does not provide $program"
    fi
done

# The whole tree as a software centre reads it: metainfo, desktop files and icons together.
appstreamcli validate-tree --no-net "$prefix" >"$tmp/tree.log" 2>&1 ||
    fail "appstreamcli rejects the installed tree: $(cat "$tmp/tree.log")"

# What the package says of itself: one version, one publisher, one licence, the same as the
# installed software-centre data says; the changelog's newest entry is that version's, and each
# program has its manual page in English and in Russian.
check_identity() {
    local deb=$1 root=$2 version maintainer publisher doc=$2/usr/share/doc/vestrel
    version=$(dpkg-deb -f "$deb" Version)
    maintainer=$(dpkg-deb -f "$deb" Maintainer)
    publisher=${maintainer% <*}
    [ "$(dpkg-deb -f "$deb" Package)" = vestrel ] || fail "the package is not named vestrel"
    [[ $version =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "the package's version '$version' is not the project's"
    [[ $(dpkg-deb -f "$deb" Description) == *$'\xd0\x90\xd0\xb7\xd0\xb1\xd1\x83\xd0\xba\xd0\xb0 '* ]] ||
        fail "the package's description does not name it in Russian"
    [ "$publisher" != vestrel ] && [ -n "$publisher" ] || fail "the maintainer '$maintainer' is the bare package name"
    for program in vestrel pennard; do
        metainfo=$root/usr/share/metainfo/org.vestrel.$program.metainfo.xml
        grep -qF "<release version=\"$version\"" "$metainfo" || fail "$program's metainfo has no release $version"
        grep -qF "<developer_name>$publisher</developer_name>" "$metainfo" ||
            fail "$program's metainfo does not name the publisher '$publisher'"
        grep -qF "<project_license>GPL-3.0-or-later</project_license>" "$metainfo" ||
            fail "$program's metainfo does not name the licence"
        for page in usr/share/man/man1/$program.1.gz usr/share/man/ru/man1/$program.1.gz; do
            if [ ! -f "$root/$page" ]; then
                fail "no manual page $page"
            elif ! zcat "$root/$page" | grep -qF "$version"; then
                fail "$page does not name version $version"
            fi
        done
        zcat "$root/usr/share/man/ru/man1/$program.1.gz" | grep -q "^\.SH $cyrillic" ||
            fail "the Russian manual page of $program has no Russian headings"
    done
    if [ ! -f "$doc/changelog.gz" ]; then
        fail "no changelog"
    else
        newest=$(zcat "$doc/changelog.gz" | head -n 1)
        [[ $newest == "vestrel ($version) "* ]] || fail "the changelog's newest entry is '$newest', not $version"
    fi
    grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$doc/copyright" 2>/dev/null ||
        fail "no machine-readable copyright file"
    grep -qF "Copyright: " "$doc/copyright" 2>/dev/null && grep -qF "$publisher" "$doc/copyright" ||
        fail "the copyright file does not name the publisher"
    grep -qx 'License: GPL-3+' "$doc/copyright" 2>/dev/null || fail "the copyright file does not give GPL-3+"
}

if command -v dpkg-deb >/dev/null; then
    "$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$tmp/deb" >"$tmp/cpack.log" 2>&1 ||
        fail "cpack: $(cat "$tmp/cpack.log")"
    deb=$(ls "$tmp"/deb/vestrel_*.deb 2>/dev/null | head -n 1)
    if [ -z "$deb" ]; then
        fail "cpack made no vestrel_*.deb"
    else
        depends=$(dpkg-deb -f "$deb" Depends)
        for package in libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins \
            qt6-translations-l10n fonts-liberation2 fonts-dejavu-core fonts-paratype; do
            [[ ", $depends," == *", $package"[\ ,]* ]] || fail "the package does not depend on $package"
        done
        contents=$(dpkg-deb -c "$deb" | awk '{ print $NF }')
        for file in ./usr/bin/vestrel ./usr/bin/pennard \
            ./usr/share/applications/vestrel.desktop ./usr/share/applications/pennard.desktop \
            ./usr/share/metainfo/org.vestrel.vestrel.metainfo.xml \
            ./usr/share/metainfo/org.vestrel.pennard.metainfo.xml \
            ./usr/share/icons/hicolor/scalable/apps/vestrel.svg \
            ./usr/share/icons/hicolor/48x48/apps/pennard.png; do
            grep -qxF "$file" <<<"$contents" || fail "the package lacks $file"
        done
        # Stripped programs: a debug build would make the package many times larger.
        dpkg-deb -x "$deb" "$tmp/unpacked"
        if command -v readelf >/dev/null && readelf -S "$tmp/unpacked/usr/bin/vestrel" | grep -q '\.debug_info'; then
            fail "the packaged vestrel carries debug information"
        fi
        check_identity "$deb" "$tmp/unpacked"

        # Every tag fails, information and pedantic ones too, unless the package overrides it
        # with its reason (none needs to be today): only overridden tags (O:) may stay.
        lintian --pedantic --display-info --display-experimental --show-overrides "$deb" \
            >"$tmp/lintian.log" 2>&1 || fail "lintian did not finish: $(cat "$tmp/lintian.log")"
        grep -E '^[EWIPX]: ' "$tmp/lintian.log" | sed 's/^/FAIL: lintian: /' || true
        grep -qE '^[EWIPX]: ' "$tmp/lintian.log" && failures=$((failures + 1))
        grep -E '^O: ' "$tmp/lintian.log" | sed 's/^/lintian: /' || true
    fi
else
    echo "dpkg-deb is missing: the Debian package was not checked"
fi

if [ "$failures" -gt 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "installed tree and Debian package are complete and valid"
