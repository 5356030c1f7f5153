# shellcheck shell=bash
# Helpers for the packaging tests: what an installed copy of the reader must
# hold, and how its launcher must start the program.
#
# The install folders come from the environment, as GNUInstallDirs named them:
#   BINDIR, LIBEXECDIR, DATADIR   (relative to the prefix)
set -euo pipefail

fail() { echo "FAIL: $*" >&2; exit 1; }
skip() { echo "SKIP: $*"; exit 77; }

app_id=org.vexlo.Manual

# check_tree PREFIX SOURCE: every installed file is in place under PREFIX
# (e.g. "<scratch>/usr") and matches its source byte for byte.
check_tree() {
  local prefix=$1 src=$2
  local program=$prefix/$LIBEXECDIR/vexlo-manual/vexlo-manual
  local data=$prefix/$DATADIR/vexlo-manual/Data

  [ -f "$program" ] && [ -x "$program" ] || fail "no program at $program"
  [ "$(head -c 4 "$program" | od -An -c | tr -d ' ')" = '177ELF' ] || fail "$program is not an ELF executable"
  [ -f "$prefix/$BINDIR/vexlo-manual" ] && [ -x "$prefix/$BINDIR/vexlo-manual" ] || fail "no launcher in $BINDIR"

  # The chapter files: the same names (the case matters) and the same bytes.
  [ -d "$data" ] || fail "no chapter folder at $data"
  diff <(cd "$src/Data" && ls -A) <(cd "$data" && ls -A) >&2 || fail "the installed Data/ lists other files than the repository's"
  [ "$(ls -A "$data" | wc -l)" -eq 25 ] || fail "Data/ does not hold 25 files"
  local name
  for name in "$src"/Data/*; do
    cmp -s "$name" "$data/${name##*/}" || fail "Data/${name##*/} differs from the repository's"
  done

  cmp -s "$src/packaging/$app_id.desktop" "$prefix/$DATADIR/applications/$app_id.desktop" ||
    fail "desktop entry missing or changed"
  cmp -s "$src/packaging/$app_id.metainfo.xml" "$prefix/$DATADIR/metainfo/$app_id.metainfo.xml" ||
    fail "AppStream metainfo missing or changed"
  cmp -s "$src/resources/icon.png" "$prefix/$DATADIR/icons/hicolor/32x32/apps/vexlo-manual.png" ||
    fail "icon missing or changed"
}

# check_launcher PREFIX SCRATCH: swaps the installed program for a stand-in
# that reports its working folder and argument count, then starts the launcher
# the ways a desktop or a user would. Each must start the program, without
# arguments, in the installed data folder. Changes the tree: run it last.
check_launcher() {
  local prefix=$1 scratch=$2
  local launcher=$prefix/$BINDIR/vexlo-manual
  local program=$prefix/$LIBEXECDIR/vexlo-manual/vexlo-manual
  local expected
  expected=$(cd "$prefix/$DATADIR/vexlo-manual" && pwd -P)

  printf '#!/bin/sh\nprintf "%%s|%%s\\n" "$(pwd -P)" "$#"\n' >"$program"
  chmod 755 "$program"

  mkdir -p "$scratch/links"
  ln -sf "$launcher" "$scratch/links/vexlo-manual"

  local how out
  for how in absolute symlink path relative; do
    case $how in
      absolute) out=$(cd / && "$launcher" stray-argument) ;;
      symlink)  out=$(cd "$scratch" && "$scratch/links/vexlo-manual") ;;
      path)     out=$(cd / && PATH="$prefix/$BINDIR:$PATH" vexlo-manual) ;;
      relative) out=$(cd "$prefix/$BINDIR" && ./vexlo-manual) ;;
    esac || fail "launcher started $how failed"
    [ "$out" = "$expected|0" ] || fail "launcher started $how ran the program as '$out', expected '$expected|0'"
  done

  # Without its data folder the launcher says so and does not start the program.
  mv "$prefix/$DATADIR/vexlo-manual" "$prefix/$DATADIR/vexlo-manual.away"
  if out=$("$launcher" 2>&1); then fail "launcher succeeded without a data folder"; fi
  grep -q "no data folder" <<<"$out" || fail "launcher without a data folder said '$out'"
  mv "$prefix/$DATADIR/vexlo-manual.away" "$prefix/$DATADIR/vexlo-manual"
}
