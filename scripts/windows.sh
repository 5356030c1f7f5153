#!/usr/bin/env bash
# The reader for Windows, cross-built on Debian 12 with MinGW-w64 and run
# under Wine.
#   scripts/windows.sh test [ctest arguments...]
#       Installs what is missing (MinGW-w64, GoogleTest's sources, Wine),
#       builds the toolkit-free layers and their tests as static 64-bit
#       Windows programs (the "windows" preset, in build-windows) and runs the
#       tests under Wine, then (unless ctest arguments are given) each test
#       program once more as one process, shuffled (scripts/shuffled.sh).
#       Fails when a test fails.
#       The same build makes the Windows program, build-windows/src/win32/
#       vexlo-manual.exe, and runs its end-to-end tests (wine.*): the program
#       under Wine in Xvfb with openbox, driven with xdotool.
#   scripts/windows.sh package
#       Builds the same way and packs what Windows users get into
#       build-windows/packages: vexlo-manual-2.0-windows.zip (the program,
#       Data/ and a read-me) and, with Debian's nsis, the installer
#       vexlo-manual-2.0-windows-setup.exe.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
jobs="${VEXLO_JOBS:-$(nproc)}"
build="$root/build-windows"

usage() {
  sed -n '2,/^set -euo/{/^set -euo/d;s/^# \{0,1\}//;p}' "$0" >&2
  exit 2
}

configure_and_build() {
  "$root/scripts/deps.sh" windows
  cmake --preset windows
  cmake --build --preset windows --parallel "$jobs"
}

# One Wine server for the whole run, with the prefix's background services
# started apart from any test: a service started by a test would inherit its
# output and keep CTest waiting for it. Made with no display, so that no
# window can come up. Stopped when the script ends.
start_wine() {
  local started=$SECONDS
  unset DISPLAY WAYLAND_DISPLAY
  [ -f "$build/wineprefix/system.reg" ] || echo "== Making the Wine prefix $build/wineprefix (first run only)"
  mkdir -p "$build/wineprefix"
  trap '"$build/wine" wineserver -k >/dev/null 2>&1 || true' EXIT
  "$build/wine" wineserver -p60 </dev/null >/dev/null 2>&1
  "$build/wine" wineboot --init </dev/null >"$build/wineboot.log" 2>&1
  echo "== Wine ready in $((SECONDS - started)) s (its messages: $build/wineboot.log)"
}

case "${1:-}" in
test)
  shift
  configure_and_build
  start_wine
  # All that the program's end-to-end tests need is installed: one that
  # finds something missing fails rather than skips.
  VEXLO_WINE_E2E_REQUIRED=1 ctest --preset windows --parallel "$jobs" "$@"
  # The unit test programs again under Wine, each as one process, shuffled.
  [ $# -gt 0 ] || VEXLO_JOBS=$jobs "$root/scripts/shuffled.sh" "$build"
  ;;
package)
  configure_and_build
  rm -rf "$build/packages"
  (cd "$build" && cpack --config CPackConfig.cmake -B "$build/packages")
  ls -l "$build/packages"/vexlo-manual-*
  ;;
*)
  usage
  ;;
esac
