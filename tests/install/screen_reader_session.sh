# Sourced by the scripts that read the installed vemo as a screen reader does. The script
# runs again on an X server of its own (with openbox when VEMO_WITH_MANAGER=1 is set before
# sourcing), inside a session bus with the accessibility bus, a home of its own and vemo
# started in a folder holding the sample theme; it skips (77) where any of it is missing.
# Then: $work, a folder removed at exit; `pids`, processes killed at exit; `window` and
# `focus`; `load_pieces`, which loads the sample theme (F5) and sets $main.
# Usage, at the top of a script: source screen_reader_session.sh; screen_reader_session "$0" "$@"
skip() { echo "SKIP: $*"; exit 77; }
launcher=/usr/libexec/at-spi-bus-launcher

# screen_reader_session SCRIPT PREFIX THEMES: returns inside the session, with $prefix and
# $themes set; outside it, runs SCRIPT in one and exits with its status.
screen_reader_session() {
  local script="$1"
  shift
  if [ -z "${VEMO_XVFB_LOG:-}" ]; then
    command -v Xvfb >/dev/null || skip "Xvfb is missing"
    command -v dbus-run-session >/dev/null || skip "dbus-run-session is missing (dbus)"
    [ -x "$launcher" ] || skip "$launcher is missing (at-spi2-core)"
    /usr/bin/python3 -c 'import pyatspi' 2>/dev/null || skip "Debian's python3 has no pyatspi (python3-pyatspi)"
    [ "${VEMO_WITH_MANAGER:-0}" = 1 ] && { command -v openbox >/dev/null || skip "openbox is missing"; }
    local outer status=0
    outer="$(mktemp -d)"
    source "$(dirname "${BASH_SOURCE[0]}")/../support/x_server.sh"
    if start_x_server 1024x768 "$outer"; then
      VEMO_XVFB_LOG="$outer/xvfb.log" dbus-run-session -- "$script" "$@" || status=$?
    else
      echo "the X server did not start" >&2
      status=1
    fi
    kill "$server" 2>/dev/null || true
    [ "$status" -eq 0 ] || [ "$status" -eq 77 ] || { echo "X server's messages:" >&2; cat "$outer/xvfb.log" >&2; }
    rm -rf "$outer"
    exit "$status"
  fi
  prefix="$1"
  themes="$2"
  work="$(mktemp -d)"
  pids=()
  trap 'for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done; rm -rf "$work"' EXIT
  unset QT_QPA_PLATFORM WAYLAND_DISPLAY
  # A home of its own: the zoom and contrast a user chose stay out of it.
  export XDG_RUNTIME_DIR="$work/runtime" HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  mkdir "$HOME"
  if [ "${VEMO_WITH_MANAGER:-0}" = 1 ]; then
    # The manager gives each new window the keyboard, as on a desktop; it announces itself
    # on the root window once it manages windows.
    openbox >>"$VEMO_XVFB_LOG" 2>&1 &
    pids+=($!)
    for _ in $(seq 100); do
      xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
      sleep 0.1
    done
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' || { echo "openbox did not start" >&2; exit 1; }
  fi
  "$launcher" --launch-immediately &
  pids+=($!)
  for _ in $(seq 50); do
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
      >/dev/null 2>&1 && break
    sleep 0.1
  done
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
    >/dev/null 2>&1 || skip "the accessibility bus did not start"
}

# window REGEX: waits up to a minute for a visible window whose name matches; its id.
window() {
  for _ in $(seq 600); do
    local id
    id="$(xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -1 || true)"
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  echo "no window named $1" >&2
  return 1
}

# focus ID: gives the window the keyboard, once the server says it has it; one just
# mapped may refuse it a moment. Keys sent after reach it, as the server keeps the order.
focus() {
  for _ in $(seq 50); do
    xdotool windowfocus --sync "$1" 2>/dev/null && return 0
    sleep 0.1
  done
  return 1
}

# load_pieces: starts vemo on the accessibility bus and loads a copy of the sample theme
# through F5; $main is then its main window, which has the keyboard.
load_pieces() {
  mkdir "$work/themes"
  cp "$themes"/PIECES "$themes"/PIECES.SYM "$themes"/PIECES.LST "$themes"/PIECES.EXP "$work/themes"
  (cd "$work/themes" && QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 exec "$prefix/bin/vemo") &
  pids+=($!)
  main="$(window '^Vemo v2\.2s pour OS/2 - ')"
  focus "$main"
  xdotool key F5
  local chooser
  chooser="$(window "^Chargement d'un thème")"
  focus "$chooser"
  xdotool type "$work/themes/PIECES"
  xdotool key Return
  main="$(window '^Vemo v2\.2s -\[')"
  focus "$main"
}
