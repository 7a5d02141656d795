#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every C++ file the repository tracks reads as clang-format, with the committed .clang-format,
# writes it. Exits 77 (skipped) where there is no clang-format or no git checkout to list.
set -euo pipefail
format=$1
source=$2

if ! command -v "$format" >/dev/null 2>&1; then
    echo "clang-format is not installed: the layout of the sources is not checked"
    exit 77
fi
cd "$source"
if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    echo "not a git checkout: no list of tracked files to check"
    exit 77
fi
mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
"$format" --dry-run --Werror "${files[@]}"
echo "${#files[@]} files as clang-format writes them"
