#!/usr/bin/env bash
# The installed vemo read by a screen reader's client: on its own X server and session
# bus with the accessibility bus, the sample theme is loaded (F5) and learnt (F9), and
# pyatspi hears the first status line announced and then reads the four status lines.
# Skips (77) where the accessibility bus cannot start.
# Usage: status_over_atspi.sh PREFIX THEMES
set -euo pipefail
source "$(dirname "$0")/screen_reader_session.sh"
screen_reader_session "$0" "$@"
load_pieces

# The reader moves the focus between the buttons until it hears vemo: the window must
# have the keyboard for that.
/usr/bin/python3 "$(dirname "$0")/read_status_lines.py" "$work/ready" "Apprentissage terminé." \
  >"$work/lines" &
reader=$!
pids+=("$reader")
for _ in $(seq 600); do [ -e "$work/ready" ] && break; sleep 0.1; done
[ -e "$work/ready" ] || { echo "the screen reader's client did not start listening" >&2; exit 1; }
focus "$main"
xdotool key F9
wait "$reader"
echo "status lines read over AT-SPI:"
cat "$work/lines"
[ "$(head -1 "$work/lines")" = "Apprentissage terminé." ]
[ "$(wc -l <"$work/lines")" -eq 4 ]
