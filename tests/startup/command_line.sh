#!/usr/bin/env bash
# vemo's command line, the real program run as a user runs it.
# Usage: command_line.sh CHECK VEMO THEMES [SHIM], THEMES the bundled themes' folder,
# VEMO_VERSION in the environment, and CHECK one of
#   answers   --version, --help and usage errors, answered with no display at all, and
#             the start without a display refused in French, Qt's reason after
#   opens     THEME (its base name, one of its component files, a relative path) is
#             loaded at start: the window's title names it; a theme that cannot be loaded
#             leaves the title of no theme
#   settings  a settings file that cannot be read or kept (a FIFO, a folder, a sparse
#             98 MB file, a read-only file or folder, as nobody when run as root): the
#             window comes up, the status lines say so once, and the file is left as it was
#   documents the user's folders file naming a relative or empty documents folder: the
#             samples go to ~/Documents/Vemo, nothing under the folder vemo starts in
#   search    a bare THEME that the current folder lacks is taken from the user's themes
#             folder, where the first start copied the samples, and the status lines say
#             where it was found, or both folders it was looked for in
# SHIM, preloaded, prints the titles and the status lines instead of running.
# Exits 77 (skipped) where rights cannot be dropped to nobody as root.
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

# start FOLDER ASSIGNMENTS...: vemo started in FOLDER with SHIM and the environment's
# ASSIGNMENTS, through the command in the array `drop` (empty to stay this user); sets
# out, err and code.
drop=()
start() {
  local folder="$1"
  shift
  code=0
  (cd "$folder" && "${drop[@]}" env "$@" LD_PRELOAD="$shim" "$vemo" </dev/null >"$work/out" 2>"$work/err") || code=$?
  out="$(cat "$work/out")" err="$(cat "$work/err")"
}
StartTitle="titre : Vemo v2.2s pour OS/2 - [aucun thème chargé]"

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
    # Each line: the display the environment names (none, an unusable one, a server that
    # is not there, a platform that needs one), then Qt's reason; vemo refuses to start, in
    # French, with the usage errors' code, and Qt's own lines follow for a log.
    while IFS='|' read -r display reason; do
      read -ra assignments <<<"$display"
      code=0
      env "${assignments[@]}" "$vemo" </dev/null >"$work/out" 2>"$work/err" || code=$?
      out="$(cat "$work/out")" err="$(cat "$work/err")"
      [ "$code" -eq 2 ] && [ -z "$out" ] &&
        [ "$(head -1 <<<"$err")" = "vemo : aucun écran n'a été trouvé (la variable DISPLAY ou WAYLAND_DISPLAY est-elle définie ?)" ] &&
        tail -n +2 <<<"$err" | grep -qF "qt.qpa.xcb: could not connect to display$reason" ||
        fail "display '$display': exit $code, printed: $out, errors: $err"
    done <<'CASES'
XDG_SESSION_TYPE=x11|
DISPLAY=absent| absent
DISPLAY=:4095| :4095
QT_QPA_PLATFORM=xcb WAYLAND_DISPLAY=absent|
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
      [ "$(grep '^titre : ' <<<"$out")" = "titre : $title" ] || fail "$args: $out"
    done <<CASES
ANIMAUX|Vemo v2.2s -[$work/ANIMAUX]
$work/MENUS.LST|Vemo v2.2s -[$work/MENUS]
./sub/../ANIMAUX.SYM|Vemo v2.2s -[$work/ANIMAUX]
-- MENUS.EXP|Vemo v2.2s -[$work/MENUS]
ABSENT|Vemo v2.2s pour OS/2 - [aucun thème chargé]
|Vemo v2.2s pour OS/2 - [aucun thème chargé]
CASES
    ;;
  settings)
    home="$work/home" conf="$work/home/.config/Vemo/vemo.conf"
    chmod 755 "$work"
    if [ "$(id -u)" -eq 0 ]; then
      drop=(setpriv --reuid=65534 --regid=65534 --clear-groups)
      "${drop[@]}" test -x "$vemo" -a -r "$shim" || { echo "SKIP: nobody cannot run $vemo here"; exit 77; }
    fi
    # Each line: what lies where the settings file goes, then the status line expected
    # about it, or nothing when the settings are kept.
    while IFS='|' read -r plant reason; do
      rm -rf "$home"
      mkdir -p "$home/.config/Vemo"
      [ "${#drop[@]}" -eq 0 ] || chown -R 65534:65534 "$home"
      case "$plant" in
        missing) ;;
        fifo) mkfifo "$conf" ;;
        folder) mkdir "$conf" ;;
        huge) truncate -s 98M "$conf" ;;
        read-only) printf '[affichage]\nzoom=150\n' >"$conf" && chmod 444 "$conf" ;;
        read-only-folder) chmod 555 "$(dirname "$conf")" ;;
      esac
      [ "${#drop[@]}" -eq 0 ] || chown -h 65534:65534 "$home/.config/Vemo" "$conf" 2>/dev/null || true
      before="$(stat -c '%F %s %a' "$conf" 2>/dev/null || true)"
      start "$work" -u XDG_CONFIG_HOME HOME="$home"
      [ "$code" -eq 0 ] && grep -qxF "$StartTitle" <<<"$out" || fail "$plant: exit $code, printed: $out, errors: $err"
      kept_line="état : Les réglages ne pourront pas être gardés pour le prochain démarrage :"
      if [ -z "$reason" ]; then
        ! grep -qF "$kept_line" <<<"$out" && grep -q '^offeredSamples=' "$conf" || fail "$plant: $out"
        continue
      fi
      [ "$(grep -cxF "$kept_line" <<<"$out")" -eq 1 ] && grep -qxF "état : $reason" <<<"$out" ||
        fail "$plant: printed: $out"
      [ "$(stat -c '%F %s %a' "$conf")" = "$before" ] || fail "$plant: $before became $(stat -c '%F %s %a' "$conf")"
    done <<CASES
missing|
fifo|$conf n'est pas un fichier ordinaire ; il est laissé tel quel.
folder|$conf n'est pas un fichier ordinaire ; il est laissé tel quel.
huge|$conf fait 102760448 octets, bien trop pour des réglages ; il est laissé tel quel.
read-only|$conf est protégé en écriture.
read-only-folder|le dossier $home/.config/Vemo est protégé en écriture.
CASES
    ;;
  documents)
    home="$work/home"
    # Each line: the documents folder the user's folders file names, then where the
    # samples are expected; vemo starts in an empty folder, which stays empty.
    while IFS='|' read -r named expected; do
      rm -rf "$home" "$work/start"
      mkdir -p "$home/.config" "$work/start"
      printf 'XDG_DOCUMENTS_DIR=%s\n' "$named" >"$home/.config/user-dirs.dirs"
      start "$work/start" HOME="$home" XDG_CONFIG_HOME="$home/.config"
      [ "$code" -eq 0 ] && grep -qxF "$StartTitle" <<<"$out" || fail "$named: exit $code, printed: $out, errors: $err"
      [ -z "$(ls -A "$work/start")" ] || fail "$named: the start folder holds $(ls -A "$work/start")"
      [ -f "$expected/PIECES.SYM" ] && grep -qxF "état : Thèmes d'exemple copiés dans $expected :" <<<"$out" ||
        fail "$named: printed: $out"
    done <<CASES
"docs-relative"|$home/Documents/Vemo
""|$home/Documents/Vemo
"\$HOME/Dokumente"|$home/Dokumente/Vemo
CASES
    ;;
  search)
    home="$work/home"
    mkdir -p "$home/.config"
    cp "$themes"/ANIMAUX* "$home/"
    own="$home/Documents/Vemo"
    # Each line: the arguments, the title expected, then a status line expected, if any.
    while IFS='|' read -r args title line; do
      read -ra words <<<"$args"
      code=0
      (cd "$home" && env HOME="$home" XDG_CONFIG_HOME="$home/.config" LD_PRELOAD="$shim" "$vemo" "${words[@]}" \
        </dev/null >"$work/out" 2>"$work/err") || code=$?
      out="$(cat "$work/out")" err="$(cat "$work/err")"
      [ "$code" -eq 0 ] && [ "$(grep '^titre : ' <<<"$out" | tail -1)" = "titre : $title" ] ||
        fail "$args: exit $code, printed: $out, errors: $err"
      [ -z "$line" ] || grep -qxF "état : $line" <<<"$out" || fail "$args: printed: $out"
    done <<CASES
PIECES|Vemo v2.2s -[$own/PIECES]|Le dossier courant ($home) n'en a pas.
MENUS.LST|Vemo v2.2s -[$own/MENUS]|Thème pris dans votre dossier de thèmes : $own/MENUS
ANIMAUX|Vemo v2.2s -[$home/ANIMAUX]|
ABSENT|Vemo v2.2s pour OS/2 - [aucun thème chargé]|Le thème ABSENT n'est ni dans le dossier courant ($home) ni dans votre dossier de thèmes ($own).
./PIECES|Vemo v2.2s pour OS/2 - [aucun thème chargé]|Le fichier $home/PIECES.SYM n'existe pas.
CASES
    ;;
  *) fail "unknown check: $check" ;;
esac
