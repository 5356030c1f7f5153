#!/usr/bin/env bash
# Ctrl+P over a chapter opens Qt's print dialog in Russian: a window named
# "Печать". Escape closes it, and the view holds what it held, with the same
# selection (what Ctrl+C copies then).
#   print_dialog_test.sh PROGRAM REPO_ROOT
source "$(dirname "$0")/lib.sh"
app=$1 src=$2
layout_beside "$app"
read -r panel_x panel_y _ _ <<<"$(place Panel1)"
read -r cycles_x cycles_y _ _ <<<"$(place Label15)"  # "Циклы"
start_xvfb
start_app "$app" "$src"

click $((panel_x + 2 + cycles_x + 12)) $((panel_y + 2 + cycles_y + 7))
sleep 0.5
before=$(view_text)  # the whole text, selected
[ -n "$before" ] || fail "the chapter did not show"
press ctrl+p
find_window '^Печать$' 20 >/dev/null || fail "Ctrl+P opened no window named Печать"
press Escape
wait_gone '^Печать$' || fail "Escape did not close the print dialog"
sleep 0.3
clear_clipboard
press ctrl+c
sleep 0.3
[ "$(clipboard)" = "$before" ] || fail "the selection changed"
[ "$(view_text)" = "$before" ] || fail "the view changed"
stop_app
echo "1 passed, 0 failed"
