# The reader's window description as vexlo-print-layout prints it, for the
# scripts that drive the window from outside: places and sizes are read from
# it, never typed in again.
#   layout_from COMMAND...     runs COMMAND (the printer, or e.g. wine and the
#                              printer's .exe) and keeps its lines in LAYOUT
#   layout_beside PROGRAM      the printer built beside PROGRAM (in
#                              tests/behaviour/), or VEXLO_PRINT_LAYOUT
#   place NAME                 LEFT TOP WIDTH HEIGHT of the control NAME in
#                              its parent (Form1: 0 0 and the client size)
#   layout_value NAME          the number of the value NAME (FindDialog1.Left...)
# Each fails (returns non-zero) when the printer prints nothing or lacks the
# name, so a script under set -e stops there rather than aiming at nothing.

layout_from() {
  LAYOUT=$("$@" | tr -d '\r') || return 1
  [ -n "$LAYOUT" ] || { echo "no window description from $*" >&2; return 1; }
}

layout_beside() {
  layout_from "${VEXLO_PRINT_LAYOUT:-$(dirname "$1")/tests/behaviour/vexlo-print-layout}"
}

place() {
  awk -v n="$1" '$1 == "control" && $2 == n { print $5, $6, $7, $8; found = 1 } END { exit !found }' <<<"$LAYOUT" ||
    { echo "no control $1 in the window description" >&2; return 1; }
}

layout_value() {
  awk -v n="$1" '$1 == "value" && $2 == n { print $3; found = 1 } END { exit !found }' <<<"$LAYOUT" ||
    { echo "no value $1 in the window description" >&2; return 1; }
}
