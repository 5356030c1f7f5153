#!/usr/bin/env bash
# What Windows users get, made with cpack from the build: the zip holds the
# program, the 25 chapters in Data/ and the Russian read-me in one folder;
# the installer (when makensis was found) installs silently under Wine, its
# Start-menu shortcut starts the program in its own folder (the chapters are
# read relative to the current directory), and its uninstaller removes it.
#   package_test.sh EXE PROBE SOURCE_DIR SCRATCH BUILD_DIR
source "$(dirname "$0")/lib.sh"
BUILD=$5
command -v cpack >/dev/null || skip "cpack is not installed"
command -v unzip >/dev/null || skip "unzip is not installed"

packages=$SCRATCH/packages
rm -rf "$packages"
(cd "$BUILD" && cpack --config CPackConfig.cmake -B "$packages") >"$SCRATCH/cpack.log" 2>&1 ||
  fail "cpack failed: $(tail -n 5 "$SCRATCH/cpack.log")"
zip=$packages/vexlo-manual-2.0-windows.zip
[ -f "$zip" ] || fail "no $zip"

# The zip: one folder with exactly the program, the read-me and Data/.
rm -rf "$SCRATCH/unzipped"
unzip -q "$zip" -d "$SCRATCH/unzipped"
folder=$SCRATCH/unzipped/vexlo-manual-2.0-windows
[ "$(ls "$SCRATCH/unzipped")" == "vexlo-manual-2.0-windows" ] || fail "the zip does not press one folder: $(ls "$SCRATCH/unzipped")"
[ "$(ls "$folder" | tr '\n' ' ')" == "Data readme.txt vexlo-manual.exe " ] || fail "the folder holds $(ls "$folder")"
diff -r "$SRC/Data" "$folder/Data" >/dev/null || fail "the zip's Data/ differs from the chapters"
[ "$(head -c 3 "$folder/readme.txt" | od -An -tx1 | tr -d ' ')" == "efbbbf" ] || fail "the read-me is not marked UTF-8"
grep -q "vexlo-manual.exe" "$folder/readme.txt" && grep -q "Data" "$folder/readme.txt" ||
  fail "the read-me does not say how to start the program"
file "$folder/vexlo-manual.exe" | grep -q "PE32+ executable (GUI) x86-64" || fail "the zip's program: $(file "$folder/vexlo-manual.exe")"
echo "zip checked"

installer=$packages/vexlo-manual-2.0-windows-setup.exe
[ -f "$installer" ] || { echo "no installer (makensis not found): not checked"; exit 0; }

start_display
export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winemenubuilder.exe=d"  # no menu entries on this machine
target='C:\vexlo-package-test'
target_unix=$WINEPREFIX/drive_c/vexlo-package-test
rm -rf "$target_unix"
uninstall() { [ -x "$target_unix/Uninstall.exe" ] && wine "$target\\Uninstall.exe" /S >/dev/null 2>&1 || true; }
trap 'uninstall; cleanup' EXIT
wine "$installer" /S "/D=$target" >/dev/null 2>&1 || fail "the installer failed"
[ -f "$target_unix/vexlo-manual.exe" ] && [ -f "$target_unix/Data/d3d8thk.dll" ] || fail "nothing installed in $target_unix"
shortcut=$(find "$WINEPREFIX/drive_c" -path "*Start Menu*" -name "Vexlo Builder Manual.lnk" | head -n1)
[ -n "$shortcut" ] || fail "no Start-menu shortcut"
# Started from the shortcut while the current directory is elsewhere, the
# program finds its chapters.
(cd / && exec wine start /unix "$shortcut") >"$SCRATCH/start.log" 2>&1
WIN=$(find_window '^BORQUIMEL' 60) || true
[ -n "$WIN" ] || fail "the shortcut started no window"
client_geometry "$WIN"
WX=$GX WY=$GY
sleep 0.5
click_entry "${CYCLES[@]}"
! xdotool search --onlyvisible --name '^vexlo-manual$' >/dev/null 2>&1 || fail "the installed program did not find its chapters: $(probe texts vexlo-manual)"
[ "$(probe rows | head -n1)" == "$(chapter_text "$target_unix/Data/d3d8thk.dll" | head -n1)" ] ||
  fail "the installed program shows [$(probe rows | head -n1)] for Циклы"
xdotool windowactivate --sync "$WIN"
press alt+F4
wait_gone '^BORQUIMEL' || fail "the installed program did not close"

wine "$target\\Uninstall.exe" /S >/dev/null 2>&1 || fail "the uninstaller failed"
# The uninstaller runs a copy of itself and returns at once.
for _ in $(seq 100); do [ -e "$target_unix/vexlo-manual.exe" ] || [ -e "$shortcut" ] || break; sleep 0.1; done
[ ! -e "$target_unix/vexlo-manual.exe" ] && [ ! -e "$shortcut" ] || fail "the uninstaller left the program or its shortcut"
echo "installer checked"
