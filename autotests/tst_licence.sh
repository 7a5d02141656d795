#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every source file the repository tracks (C++, CMake, scripts, the web pages) names the
# project's licence in an SPDX line among its first lines. Exits 77 (skipped) where there is
# no git checkout to list.
set -euo pipefail
licence=$1
source=$2

cd "$source"
if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    echo "not a git checkout: no list of tracked files to check"
    exit 77
fi
mapfile -t files < <(git ls-files -- '*.cpp' '*.h' '*.rc.in' 'CMakeLists.txt' '*/CMakeLists.txt' \
                         '*.cmake' '*.sh' '*.py' '*.js' '*.css' '*.html' '.ci/run')
missing=0
for file in "${files[@]}"; do
    if ! head -n 3 "$file" | grep -q "SPDX-License-Identifier: $licence\( \|$\)"; then
        echo "$file: no \"SPDX-License-Identifier: $licence\" line at its top"
        missing=$((missing + 1))
    fi
done
[ "$missing" -eq 0 ] || exit 1
echo "${#files[@]} files name the licence $licence"
