#!/usr/bin/env bash
# Printing in the Windows program under Wine, in a Russian session. Ctrl+P
# opens the system's print dialog, "Печать"; Escape closes it and the view
# shows what it showed. Enter prints the chapter "Циклы" through Wine's
# PostScript driver onto a file (the test printer's port, mapped to a file
# in the prefix), read back glyph by glyph (ps_text.py): every page headed
# "Циклы" and footed "стр. N из M" for N = 1..M, M pages in the file, and
# every character of the chapter in order. Over a long chapter, Cancel in
# the progress window stops the job at once. With no printer left, Ctrl+P
# shows one box that says so and no dialog.
#   print_test.sh EXE PROBE SOURCE_DIR SCRATCH TESTPRINTER
source "$(dirname "$0")/lib.sh"
TOOL=$5
PRINTER="Vexlo test printer"
out="$SCRATCH/printed.ps"

start_display
drivers="$WINEPREFIX/drive_c/windows/system32/spool/drivers/x64/3"
mkdir -p "$drivers"
cp "$SRC/tests/win32/testprinter.ppd" "$drivers/"
rm -f "$out"
wine reg add 'HKCU\Software\Wine\Printing\Spooler' /v 'LPT1:' /d "$out" /f >/dev/null 2>&1
wine "$TOOL" add "$PRINTER" LPT1: || fail "the test printer could not be installed"

start_app "$SRC"
click_entry "${CYCLES[@]}"
text=$(chapter_text "$SRC/Data/d3d8thk.dll")
sleep 0.5

press ctrl+p
find_window '^Печать$' 30 >/dev/null || fail "Ctrl+P opened no window named Печать"
echo "ok: Ctrl+P opens the system's print dialog, Печать"
press Escape
wait_gone '^Печать$' || fail "Escape did not close the print dialog"
[ ! -e "$out" ] || fail "Escape printed"
[ "$(view_text)" == "$text" ] || fail "the view changed after the dialog"
echo "ok: Escape closes it, the view unchanged"

to_main
press ctrl+p
find_window '^Печать$' 30 >/dev/null || fail "Ctrl+P opened no print dialog the second time"
press Return
wait_gone '^Печать$' 60 || fail "the print dialog did not close on Enter"
for _ in $(seq 100); do grep -q '^%%EOF' "$out" 2>/dev/null && break; sleep 0.2; done
grep -q '^%%EOF' "$out" 2>/dev/null || fail "nothing was printed to $out"
python3 "$SRC/tests/win32/ps_text.py" "$out" >"$SCRATCH/printed.txt"
python3 - "$SCRATCH/printed.txt" "$SRC/Data/d3d8thk.dll" <<'PY' || fail "the printed pages are not the chapter's"
import re, sys
pages = open(sys.argv[1], encoding="utf-8").read().split("\n")[:-1]
chapter = open(sys.argv[2], "rb").read().decode("cp1251")
def letters(s): return re.sub(r"\s", "", s)
body = ""
for n, page in enumerate(pages, 1):
    text = letters(page)
    foot = "стр.%dиз%d" % (n, len(pages))
    if not text.startswith("Циклы") or not text.endswith(foot):
        sys.exit("page %d: %r ... %r" % (n, text[:20], text[-20:]))
    body += text[len("Циклы"):-len(foot)]
if body != letters(chapter):
    at = next((i for i, (a, b) in enumerate(zip(body, letters(chapter))) if a != b), min(len(body), len(letters(chapter))))
    sys.exit("the characters differ at %d: %r / %r" % (at, body[at:at + 20], letters(chapter)[at:at + 20]))
print("ok: %d pages, each headed and numbered, every character of the chapter in order" % len(pages))
PY
[ "$(view_text)" == "$text" ] || fail "the view changed after printing"

stop_app

# A long chapter (some 2 000 pages): Cancel in the progress window stops the
# job at once, and one box says how far it came.
big="$SCRATCH/big"
mkdir -p "$big/Data"
python3 - "$big/Data/d3d8thk.dll" <<'PY'
import sys
line = "Строка длинной главы, чтобы печать шла долго и её можно было остановить.\r\n"
open(sys.argv[1], "wb").write((line * 80000).encode("cp1251"))
PY
start_app "$big"
click_entry "${CYCLES[@]}"
sleep 1
press ctrl+p
find_window '^Печать$' 30 >/dev/null || fail "Ctrl+P opened no print dialog over the long chapter"
press Return
progress=""
for _ in $(seq 150); do
  progress=$(probe texts 'Печать' 2>/dev/null | grep -m1 'Печать: страница' || true)
  [ -n "$progress" ] && break
  sleep 0.2
done
[ -n "$progress" ] || fail "no progress while the long chapter printed"
echo "ok: while printing: $progress"
press Return  # on "Отмена", which has the focus
find_window '^vexlo-manual$' 20 >/dev/null || fail "no box after Cancel"
said=$(probe texts vexlo-manual)
grep -q "Печать отменена. Напечатано страниц: [0-9]* из [0-9]*\." <<<"$said" || fail "the box after Cancel says: $said"
printed=$(grep -o 'страниц: [0-9]*' <<<"$said" | grep -o '[0-9]*')
total=$(grep -o 'из [0-9]*' <<<"$said" | grep -o '[0-9]*')
((printed < total)) || fail "Cancel did not stop the job: $printed of $total pages"
press Return
wait_gone '^vexlo-manual$' || fail "Enter did not close the box"
echo "ok: Cancel stopped the job after $printed of $total pages"
stop_app
start_app "$SRC"

wine "$TOOL" remove "$PRINTER" || fail "the test printer could not be removed"
to_main
press ctrl+p
box=$(find_window '^vexlo-manual$' 20) || fail "no box with no printer"
probe texts vexlo-manual | grep -qF "Не найден ни один принтер" || fail "the box does not say there is no printer: $(probe texts vexlo-manual)"
! xdotool search --onlyvisible --name '^Печать$' >/dev/null 2>&1 || fail "a print dialog opened with no printer"
press Return
wait_gone '^vexlo-manual$' || fail "Enter did not close the box"
echo "ok: with no printer, one box says so"
stop_app
