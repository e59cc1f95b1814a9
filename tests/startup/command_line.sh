#!/usr/bin/env bash
# vemo's command line, the real program run as a user runs it.
# Usage: command_line.sh CHECK VEMO THEMES [SHIM], THEMES the bundled themes' folder,
# VEMO_VERSION in the environment, and CHECK one of
#   answers  --version, --help and usage errors, answered with no display at all, and
#            the start without a display refused in French
#   opens    THEME (its base name, one of its component files, a relative path) is loaded
#            at start: the window's title names it; a theme that cannot be loaded leaves
#            the title of no theme. SHIM, preloaded, prints the titles instead of running.
set -euo pipefail
check="$1" vemo="$2" themes="$3" shim="${4:-}"
fail() { echo "$*" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# run ARGS...: runs vemo from $work; sets out, err and code.
run() {
  code=0
  (cd "$work" && env ${shim:+"LD_PRELOAD=$shim"} "$vemo" "$@" </dev/null >"$work/out" 2>"$work/err") || code=$?
  out="$(cat "$work/out")" err="$(cat "$work/err")"
}

case "$check" in
  answers)
    unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
    run --version
    [ "$code" -eq 0 ] && [ "$out" = "vemo $VEMO_VERSION" ] && [ -z "$err" ] ||
      fail "--version: exit $code, printed: $out, errors: $err"
    for help in --help -h; do
      run "$help"
      [ "$code" -eq 0 ] && [ -z "$err" ] || fail "$help: exit $code, errors: $err"
      grep -q "^THEME, s'il est donné, est chargé au démarrage comme par Thème > Charger :$" <<<"$out" &&
        grep -q '^  vemo \[THEME\]$' <<<"$out" || fail "$help printed: $out"
    done
    # Each line: the arguments, then the reason expected on the error stream.
    while IFS='|' read -r args reason; do
      read -ra words <<<"$args"
      run "${words[@]}"
      [ "$code" -eq 2 ] && [ -z "$out" ] || fail "$args: exit $code, printed: $out"
      [ "$(head -1 <<<"$err")" = "$reason" ] && grep -q '^Usage :$' <<<"$err" || fail "$args: errors: $err"
    done <<'CASES'
--bogus|option inconnue : --bogus
-x PIECES|option inconnue : -x
PIECES ANIMAUX|un seul thème à la fois
CASES
    # Each line: the display the environment names (none, an unusable one, a platform
    # that needs one); vemo refuses to start, in French, with the usage errors' code.
    while IFS='|' read -r display; do
      read -ra assignments <<<"$display"
      code=0
      env "${assignments[@]}" "$vemo" </dev/null >"$work/out" 2>"$work/err" || code=$?
      out="$(cat "$work/out")" err="$(cat "$work/err")"
      [ "$code" -eq 2 ] && [ -z "$out" ] &&
        [ "$err" = "vemo : aucun écran n'a été trouvé (la variable DISPLAY ou WAYLAND_DISPLAY est-elle définie ?)" ] ||
        fail "display '$display': exit $code, printed: $out, errors: $err"
    done <<'CASES'
XDG_SESSION_TYPE=x11
DISPLAY=absent
QT_QPA_PLATFORM=xcb WAYLAND_DISPLAY=absent
CASES
    ;;
  opens)
    cp "$themes"/ANIMAUX* "$themes"/MENUS* "$work/"
    mkdir "$work/sub"
    # Each line: the arguments, then the title expected.
    while IFS='|' read -r args title; do
      read -ra words <<<"$args"
      run "${words[@]}"
      [ "$code" -eq 0 ] || fail "$args: exit $code, errors: $err"
      [ "$out" = "titre : $title" ] || fail "$args: $out"
    done <<CASES
ANIMAUX|Vemo v2.2s -[$work/ANIMAUX]
$work/MENUS.LST|Vemo v2.2s -[$work/MENUS]
./sub/../ANIMAUX.SYM|Vemo v2.2s -[$work/ANIMAUX]
-- MENUS.EXP|Vemo v2.2s -[$work/MENUS]
ABSENT|Vemo v2.2s pour OS/2 - [aucun thème chargé]
|Vemo v2.2s pour OS/2 - [aucun thème chargé]
CASES
    ;;
  *) fail "unknown check: $check" ;;
esac
