#!/usr/bin/env bash
# The Windows program on a screen of 144 dots per inch: it is aware of the
# system's resolution, so Windows does not stretch it; it scales its own
# layout by 1.5 (client area 1146 x 819) and its entries sit where the scaled
# layout puts them.
source "$(dirname "$0")/lib.sh"

start_display
restore_dpi() { wine reg delete 'HKCU\Control Panel\Desktop' /v LogPixels /f >/dev/null 2>&1 || true; }
trap 'restore_dpi; cleanup' EXIT
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null 2>&1
start_app "$SRC"

read -r _ _ _ _ client_width client_height _ <<<"$(probe frame "$MAIN_TITLE")"
[ "$client_width $client_height" == "1146 819" ] || fail "client area at 144 dpi is ${client_width}x$client_height, not 1146x819"
[ "$GW $GH" == "1146 819" ] || fail "the X window at 144 dpi is ${GW}x$GH: the program was stretched"
probe rows | python3 "$SRC/tests/win32/about_page.py" || fail "no about page at 144 dpi"

# "Циклы" at its place scaled by 1.5.
click $(((10 + CYCLES[0] + 12) * 3 / 2)) $(((10 + CYCLES[1] + 8) * 3 / 2))
expect_same "Циклы at 144 dpi" "$(chapter_text "$SRC/Data/d3d8thk.dll")" "$(view_text)"

stop_app
echo "144 dpi checked"
