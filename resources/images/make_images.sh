#!/bin/sh
# Draws the program's pictures: the About picture (bitmap 991, 180 x 180, 24-bit, an
# outline drawing on black) with ImageMagick, and the icon's sizes from vemo.svg with
# rsvg-convert (librsvg2-bin): the window icon (512, 32 x 32) and the desktop's 48 to 256.
# Run from anywhere; it writes beside itself. The pictures are committed: building needs
# neither tool.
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

# The icon, drawn once in vemo.svg: three neurons and their links, on black.
rsvg-convert -w 32 -h 32 vemo.svg -o vemo.png
for size in 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" vemo.svg -o "vemo-$size.png"
done
