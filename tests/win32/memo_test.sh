#!/usr/bin/env bash
# The text view's edit control with a long chapter (memo_test.cpp): a
# GoogleTest program of window tests, run under Wine on a display of its own.
source "$(dirname "$0")/lib.sh"
MEMO_TEST=$5
[ -f "$MEMO_TEST" ] || fail "no test program at $MEMO_TEST"
start_display
# Its output is the test's; the program's status is the test's result.
wine "$MEMO_TEST" 2>&1 | tr -d '\r'
status=${PIPESTATUS[0]}
[ "$status" -eq 0 ] || fail "the edit control's tests failed (status $status)"
echo "the edit control's tests passed"
