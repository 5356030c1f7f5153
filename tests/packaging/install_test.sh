#!/usr/bin/env bash
# `cmake --install` into a scratch root: every file in place, the chapters
# byte-exact, the launcher starting the program in the data folder.
#   install_test.sh SOURCE_DIR BINARY_DIR SCRATCH PROGRAM
source "$(dirname "$0")/lib.sh"
src=$1 build=$2 scratch=$3 built_program=$4

[ -x "$built_program" ] || fail "$built_program is not built: build the vexlo-manual target first"
rm -rf "$scratch"
mkdir -p "$scratch"
DESTDIR="$scratch/root" "${CMAKE_COMMAND:-cmake}" --install "$build" --prefix /usr >"$scratch/install.log" ||
  { cat "$scratch/install.log" >&2; fail "cmake --install failed"; }

check_tree "$scratch/root/usr" "$src"
# Nothing lands outside the prefix.
[ "$(ls -A "$scratch/root")" = usr ] || fail "files installed outside /usr: $(ls -A "$scratch/root")"
check_launcher "$scratch/root/usr" "$scratch"
echo "installed tree checked"
