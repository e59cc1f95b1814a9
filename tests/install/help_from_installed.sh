#!/usr/bin/env bash
# The installed vemo started as a user starts it, with no argument, on its own X server:
# F1 opens the help found in the data folder beside the program, and the window carries
# the icon found there; the same program copied where no data lies says that the help
# could not be loaded, which shows the first case found the installed files. The first
# start, as a new user's, copies every sample theme into ~/Documents/Vemo.
# Usage: help_from_installed.sh PREFIX
set -euo pipefail
prefix="$1"
work="$(mktemp -d)"
program=""
server=""
cleanup() {
  status=$?
  [ -n "$program" ] && kill "$program" 2>/dev/null || true
  [ -n "$server" ] && kill "$server" 2>/dev/null || true
  [ "$status" -eq 0 ] || [ ! -s "$work/xvfb.log" ] || { echo "X server's messages:" >&2; cat "$work/xvfb.log" >&2; }
  rm -rf "$work"
}
trap cleanup EXIT

source "$(dirname "$0")/../support/x_server.sh"
start_x_server 1024x768 "$work" || { echo "the X server did not start" >&2; exit 1; }

unset QT_QPA_PLATFORM WAYLAND_DISPLAY
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
# A new user with an empty home, whose documents folder does not exist yet.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
mkdir "$HOME"

# window REGEX [TENTHS]: waits for a visible window whose name matches, up to TENTHS tenths
# of a second (a minute unless told); prints its id.
window() {
  for _ in $(seq "${2:-600}"); do
    local id
    id="$(xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -1 || true)"
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  echo "no window named $1" >&2
  return 1
}

# start PROGRAM ANSWER: starts it from an empty folder, waits for its main window, then
# presses F1 until a window named ANSWER shows: a key sent while a window that has just
# appeared is still taking the focus is lost, so F1 goes again after each short look.
start() {
  mkdir -p "$work/cwd"
  (cd "$work/cwd" && exec "$1") &
  program=$!
  main="$(window '^Vemo v2\.2s pour OS/2 - ')"
  for _ in $(seq 120); do
    # Without a window manager, windowfocus is what gives the window the keyboard; a window
    # mapped a moment ago may still refuse it (BadMatch), and the next round asks again.
    timeout 5 xdotool windowfocus --sync "$main" 2>/dev/null || true
    xdotool key F1
    window "$2" 5 >/dev/null 2>&1 && return 0
  done
  echo "no window named $2 after F1" >&2
  return 1
}

stop() {
  kill "$program"
  wait "$program" 2>/dev/null || true
  program=""
}

start "$prefix/bin/vemo" '^Vemo v2\.2s pour OS/2$'
if xdotool search --name '^aide sur Vemo$' >/dev/null 2>&1; then
  echo "the installed program could not load its help" >&2
  exit 1
fi
# icon WANTED: whether the main window carries an icon must be WANTED (yes or no).
icon() {
  local found=no
  xprop -id "$main" _NET_WM_ICON | grep -q '^_NET_WM_ICON(CARDINAL) = ' && found=yes
  [ "$found" = "$1" ] || { echo "window icon: $found, expected $1" >&2; exit 1; }
}
icon yes
stop
copied=0
for theme in "$prefix"/share/vemo/*; do
  name="$(basename "$theme")"
  [ -f "$theme" ] && [ "${name#*.}" = "$name" ] || continue
  for file in "$name" "$name.SYM" "$name.LST" "$name.EXP"; do
    cmp "$prefix/share/vemo/$file" "$HOME/Documents/Vemo/$file" || { echo "sample $file not copied" >&2; exit 1; }
    copied=$((copied + 1))
  done
done
[ "$copied" -gt 0 ] || { echo "no sample theme in $prefix/share/vemo" >&2; exit 1; }

mkdir -p "$work/bare/bin"
cp "$prefix/bin/vemo" "$work/bare/bin/vemo"
start "$work/bare/bin/vemo" '^aide sur Vemo$'
icon no
stop
echo "help opened from $prefix"
