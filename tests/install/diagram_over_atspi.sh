#!/usr/bin/env bash
# The installed vemo's weight diagram walked by a screen reader's client: on its own X
# server and session bus with the accessibility bus, the sample theme is loaded (F5) and
# learnt (F9), the network view opened (F7), and pyatspi hears the weight under the
# diagram's cursor as the diagram gets the focus and again after each arrow key.
# Skips (77) where the accessibility bus cannot start.
# Usage: diagram_over_atspi.sh PREFIX THEMES
set -euo pipefail
source "$(dirname "$0")/screen_reader_session.sh"
screen_reader_session "$0" "$@"
load_pieces
xdotool key F9 F7
view="$(window '^Réseau de neurones$')"

# The reader gives the diagram the focus until it hears its first weight: the window
# must have the keyboard for that.
focus "$view"
/usr/bin/python3 "$(dirname "$0")/walk_diagram.py" "$work/ready" 4 >"$work/heard" &
reader=$!
pids+=("$reader")
for _ in $(seq 600); do [ -e "$work/ready" ] && break; sleep 0.1; done
[ -e "$work/ready" ] || { echo "the screen reader's client never heard the diagram" >&2; exit 1; }
focus "$view"
xdotool key Right Down Left
wait "$reader"
echo "weights heard over AT-SPI:"
cat "$work/heard"
number='-?[0-9][0-9.e+-]*'
grep -Eq "^plafond → plafond = $number\$" <(sed -n 1p "$work/heard")
grep -Eq "^murs → plafond = $number\$" <(sed -n 2p "$work/heard")
grep -Eq "^murs → murs = $number\$" <(sed -n 3p "$work/heard")
grep -Eq "^plafond → murs = $number\$" <(sed -n 4p "$work/heard")
[ "$(wc -l <"$work/heard")" -eq 4 ]
