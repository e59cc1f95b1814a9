#!/usr/bin/env bash
# Every window of the installed vemo read by a screen reader's client: on its own X server
# with openbox and a session bus with the accessibility bus, the sample theme is loaded
# (F5), then sweep_over_atspi.py opens each window and finds every control named, and hears
# each status line that F9, a stimulation, a refused list and F8 change announced once.
# Skips (77) where the accessibility bus cannot start.
# Usage: sweep_over_atspi.sh PREFIX THEMES
set -euo pipefail
VEMO_WITH_MANAGER=1
source "$(dirname "$0")/screen_reader_session.sh"
screen_reader_session "$0" "$@"
load_pieces
/usr/bin/python3 "$(dirname "$0")/sweep_over_atspi.py"
