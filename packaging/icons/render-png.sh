#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders the PNG icons from the hand-written SVGs, and the 32-pixel one also as raw RGBA
# bytes (what X11 title bars show, see shellcore/programicon.h); run after changing an SVG and
# commit them all.
# Needs ImageMagick (apt-get install imagemagick).
set -euo pipefail
cd "$(dirname "$0")"
for icon in vestrel pennard; do
    for size in 32 48 64 128 256; do
        # Drawn at a high density and reduced, so the thin outlines stay smooth at every size.
        convert -background none -density 768 "$icon.svg" -resize "${size}x${size}" \
            -strip -depth 8 "PNG32:$icon-$size.png"
    done
    convert "$icon-32.png" -depth 8 "RGBA:$icon-32.rgba"
done
