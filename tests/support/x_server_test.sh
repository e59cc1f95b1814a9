#!/usr/bin/env bash
# The tests' X server (x_server.sh): two started one after the other take displays of their
# own, and each keeps what a client left on it once that last client has gone, as it does
# not reset (a reset drops the connections of programs still starting). Skips (77) without
# Xvfb or xprop.
set -euo pipefail
command -v Xvfb >/dev/null || { echo "SKIP: Xvfb is missing"; exit 77; }
command -v xprop >/dev/null || { echo "SKIP: xprop is missing (x11-utils)"; exit 77; }
work="$(mktemp -d)"
servers=()
trap 'for pid in "${servers[@]}"; do kill "$pid" 2>/dev/null || true; done; rm -rf "$work"' EXIT
source "$(dirname "$0")/x_server.sh"

declare -A display_of
for name in first second; do
  mkdir "$work/$name"
  start_x_server 640x480 "$work/$name" || { echo "the $name X server did not start" >&2; exit 1; }
  servers+=("$server")
  display_of[$name]="$DISPLAY"
done
[ "${display_of[first]}" != "${display_of[second]}" ] || { echo "both servers on ${display_of[first]}" >&2; exit 1; }
# Each xprop is the server's only client: it leaves before the next one comes.
for name in first second; do
  DISPLAY="${display_of[$name]}" xprop -root -f _VEMO_MARK 8s -set _VEMO_MARK "$name"
done
for name in first second; do
  mark="$(DISPLAY="${display_of[$name]}" xprop -root _VEMO_MARK)"
  [ "$mark" = "_VEMO_MARK(STRING) = \"$name\"" ] || { echo "${display_of[$name]}: $mark" >&2; exit 1; }
done
echo "servers on ${display_of[first]} and ${display_of[second]} kept their clients' marks"
