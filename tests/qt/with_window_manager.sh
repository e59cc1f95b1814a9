#!/usr/bin/env bash
# Runs a Qt test program on its own X server with a window manager (openbox), as on a
# desktop: windows get frames and the manager places and focuses them.
# Usage: with_window_manager.sh WIDTHxHEIGHT SCALE PROGRAM [ARGS...]
set -euo pipefail
if [ -z "${VEMO_WM_INNER:-}" ]; then
  log="$(mktemp)"
  status=0
  VEMO_WM_INNER=1 xvfb-run -a -e "$log" -s "-screen 0 ${1}x24 -nolisten tcp" "$0" "$@" || status=$?
  [ "$status" -eq 0 ] || { echo "X server's messages:" >&2; cat "$log" >&2; }
  rm -f "$log"
  exit "$status"
fi
scale="$2"
shift 2
work="$(mktemp -d)"
export HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
openbox >"$work/openbox.log" 2>&1 &
manager=$!
trap 'kill "$manager" 2>/dev/null || true; rm -rf "$work"' EXIT
# The manager announces itself on the root window once it manages windows.
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || { cat "$work/openbox.log" >&2; exit 1; }
unset WAYLAND_DISPLAY
QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="$scale" "$@"
