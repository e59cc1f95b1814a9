#!/usr/bin/env bash
# Runs a Qt test program on its own X server with a window manager (openbox), as on a
# desktop: windows get frames and the manager places and focuses them.
# Usage: with_window_manager.sh WIDTHxHEIGHT SCALE PROGRAM [ARGS...]
set -euo pipefail
size="$1"
scale="$2"
shift 2
work="$(mktemp -d)"
server=""
manager=""
cleanup() {
  status=$?
  [ -n "$manager" ] && kill "$manager" 2>/dev/null || true
  [ -n "$server" ] && kill "$server" 2>/dev/null || true
  [ "$status" -eq 0 ] || { echo "X server's and window manager's messages:" >&2; cat "$work"/*.log >&2 || true; }
  rm -rf "$work"
}
trap cleanup EXIT

export HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

source "$(dirname "$0")/../support/x_server.sh"
# start_desktop: a server and its window manager, true once the manager manages windows.
start_desktop() {
  start_x_server "$size" "$work" || return 1
  openbox >>"$work/openbox.log" 2>&1 &
  manager=$!
  # The manager announces itself on the root window once it manages windows.
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    kill -0 "$manager" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}
# Servers started together on a loaded machine have been seen to refuse a first client:
# another server and manager are started then.
started=false
for _ in 1 2 3; do
  if start_desktop; then
    started=true
    break
  fi
  kill "$manager" "$server" 2>/dev/null || true
  wait "$manager" "$server" 2>/dev/null || true
  manager=""
  server=""
done
$started || { echo "no X server with openbox could be started" >&2; exit 1; }
unset WAYLAND_DISPLAY
QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="$scale" "$@"
