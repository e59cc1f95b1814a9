#!/usr/bin/env bash
# Checks an installed tree (a prefix, or an unpacked package's usr/) as its users meet it.
# Usage: check_installed.sh CHECK PREFIX APP_ID VERSION MODULE THEMES, MODULE being the
# picture module's path in the prefix, THEMES the bundled themes' names (one word, blanks
# between them) and CHECK one of
#   files     every installed file is where the desktop, man and vemo-batch look for it
#   desktop   the desktop entry passes desktop-file-validate, without error or warning
#   appstream the AppStream metadata passes appstreamcli validate --no-net
#   manpages  man formats both pages without a warning
#   batch     the installed vemo-batch tells its version, runs the installed sample theme,
#             learns a copy of it and draws its chart
set -euo pipefail
check="$1" prefix="$2" id="$3" version="$4" module="$5" themes="$6"
fail() { echo "$*" >&2; exit 1; }

case "$check" in
  files)
    for file in bin/vemo bin/vemo-batch share/vemo/vemo22.hlp share/vemo/images/about.png \
                share/vemo/images/vemo.png \
                "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml" \
                "share/icons/hicolor/scalable/apps/$id.svg" \
                share/man/man1/vemo.1.gz share/man/man1/vemo-batch.1.gz \
                share/doc/vemo/copyright share/doc/vemo/changelog.gz; do
      [ -f "$prefix/$file" ] || fail "missing: $file"
    done
    for theme in $themes; do
      for suffix in "" .SYM .LST .EXP; do
        [ -f "$prefix/share/vemo/$theme$suffix" ] || fail "missing: share/vemo/$theme$suffix"
      done
    done
    for program in vemo vemo-batch; do [ -x "$prefix/bin/$program" ] || fail "not executable: $program"; done
    file -b "$prefix/$module" | grep -q "^ELF .* shared object" || fail "not a shared object: $module"
    [ ! -x "$prefix/$module" ] || fail "executable: $module"
    for size in 32 48 64 128 256; do
      icon="$prefix/share/icons/hicolor/${size}x$size/apps/$id.png"
      file -b "$icon" | grep -q "^PNG image data, $size x $size," || fail "not a $size px PNG: $icon"
    done
    ;;
  desktop)
    report="$(desktop-file-validate "$prefix/share/applications/$id.desktop" 2>&1)" || fail "$report"
    # Hints are advice (two main categories, as wanted); errors and warnings are not.
    if grep -E ': (error|warning):' <<<"$report"; then exit 1; fi
    grep -qx "Icon=$id" "$prefix/share/applications/$id.desktop" || fail "the entry names another icon"
    # A file given to the entry (a theme, or one of its component files) reaches vemo.
    grep -qx "Exec=vemo %f" "$prefix/share/applications/$id.desktop" || fail "the entry passes vemo no file"
    ;;
  appstream)
    appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml"
    grep -q "<release version=\"$version\"" "$prefix/share/metainfo/$id.metainfo.xml" ||
      fail "the metadata's release is not $version"
    ;;
  manpages)
    for page in vemo vemo-batch; do
      # As lintian reads them: any message on the error stream is a fault of the page.
      errors="$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
                man --warnings -E UTF-8 -l -Tutf8 -Z "$prefix/share/man/man1/$page.1.gz" 2>&1 >/dev/null)"
      [ -z "$errors" ] || fail "$page.1: $errors"
      zcat "$prefix/share/man/man1/$page.1.gz" | grep -q "\"Vemo $version\"" || fail "$page.1 is not of version $version"
    done
    ;;
  batch)
    shown="$("$prefix/bin/vemo-batch" --version)"
    [ "$shown" = "vemo-batch $version" ] || fail "--version printed: $shown"
    shown="$("$prefix/bin/vemo-batch" demo "$prefix/share/vemo/PIECES")"
    [[ "$shown" == "exemple 1 :  four évier"$'\n'* ]] || fail "demo printed: $shown"
    # learn writes PIECES.STA beside the theme: a copy, since an installed tree is read-only.
    work="$(mktemp -d)"
    trap 'rm -rf "$work"' EXIT
    cp "$prefix"/share/vemo/PIECES* "$work/"
    learnt="$("$prefix/bin/vemo-batch" learn "$work/PIECES")"
    expected="Apprentissage terminé.
 
 
 
Cycles effectués : 2
Exemples testés : 5
Exemples reconnus : 5"
    [ "$learnt" = "$expected" ] || fail "learn printed: $learnt"
    [ -s "$work/PIECES.STA" ] || fail "learn wrote no PIECES.STA"
    # Drawn by the installed module, found from the installed program.
    "$prefix/bin/vemo-batch" chart "$work/PIECES" "$work/chart.png"
    file -b "$work/chart.png" | grep -q "^PNG image data" || fail "chart drew no PNG"
    ;;
  *) fail "unknown check: $check" ;;
esac
