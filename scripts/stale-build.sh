#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# stale-build.sh FOLDER QT: CMake keeps the toolchain a build folder was first made with, so a
# folder made against another Qt than the one at QT (an older version, other options) is
# removed, and the build starts afresh. Used by the Windows and the web builds.
set -euo pipefail
folder=$1
qt=$2

made_with=$(sed -n 's/^Qt6_DIR:PATH=//p' "$folder/CMakeCache.txt" 2>/dev/null || true)
if [ -n "$made_with" ] && [ "$made_with" != "$qt/lib/cmake/Qt6" ]; then
    echo "$folder was made against another Qt ($made_with): building it afresh"
    rm -rf "$folder"
fi
