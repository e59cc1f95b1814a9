#!/bin/sh
# Draws the program's pictures with ImageMagick: the About picture (bitmap 991,
# 180 x 180, 24-bit, an outline drawing on black) and the window icon (512, 32 x 32).
# Run from anywhere; it writes beside itself.
set -eu
cd "$(dirname "$0")"

# A small auto-associative network: a ring of six neurons, every pair linked.
convert -size 180x180 xc:black -fill none -strokewidth 2 \
  -stroke '#3fa9f5' \
  -draw 'line 90,30 142,60' -draw 'line 90,30 142,120' -draw 'line 90,30 90,150' \
  -draw 'line 90,30 38,120' -draw 'line 90,30 38,60' \
  -draw 'line 142,60 142,120' -draw 'line 142,60 90,150' -draw 'line 142,60 38,120' \
  -draw 'line 142,60 38,60' \
  -draw 'line 142,120 90,150' -draw 'line 142,120 38,120' -draw 'line 142,120 38,60' \
  -draw 'line 90,150 38,120' -draw 'line 90,150 38,60' \
  -draw 'line 38,120 38,60' \
  -stroke '#ffd23f' -strokewidth 3 -fill black \
  -draw 'circle 90,30 90,42' -draw 'circle 142,60 142,72' -draw 'circle 142,120 142,132' \
  -draw 'circle 90,150 90,162' -draw 'circle 38,120 38,132' -draw 'circle 38,60 38,72' \
  -stroke '#ff5f5f' -strokewidth 2 -draw 'circle 90,90 90,98' \
  -draw 'line 90,82 90,42' -draw 'line 90,98 90,138' \
  -type TrueColor -define png:color-type=2 -depth 8 -strip about.png

# The icon: three neurons and their links, on black.
convert -size 32x32 xc:black -fill none \
  -stroke '#3fa9f5' -strokewidth 2 \
  -draw 'line 16,6 6,24' -draw 'line 16,6 26,24' -draw 'line 6,24 26,24' \
  -stroke '#ffd23f' -strokewidth 2 -fill black \
  -draw 'circle 16,6 16,10' -draw 'circle 6,24 6,28' -draw 'circle 26,24 26,28' \
  -type TrueColor -define png:color-type=2 -depth 8 -strip vemo.png
