#!/usr/bin/env bash
# The history of the real program: a trainer killed with SIGKILL in the middle
# of a test keeps every answer it judged; a whole test shows in
# `vocamira history` with its chart, the killed one as left early; SQLite is
# loaded at the first answer; a SQLite library that cannot be loaded, or a
# read-only state folder, leaves the test as it was and gives one line on
# standard error once the terminal is back.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"
# Every English text has the same German one, so the answer is known.
printf 'a,x,b,x,c,x,d,x,' >"$E2E_WORK/words.grm"

# From the main menu to the first typed question, English to German, with
# exact checking.
to_first_question() {
  e2e_to_main_menu
  e2e_to_typed_test_to_german words
  e2e_wait_for "Type your answer:"
}

# Answers the question on the screen and waits for its verdict, which tells
# how many are left.
answer() {
  e2e_type "$1"
  e2e_keys Enter
  e2e_wait_for "$2"
}

history_csv() {
  (cd "$E2E_WORK" && env -i HOME="$E2E_DIR" "$E2E_BIN" history --format csv "$@") | tr -d '\r'
}

# Whether the program has the SQLite library mapped.
maps_sqlite() { grep -q 'libsqlite3' "/proc/$E2E_PID/maps"; }

# Killed after its third answer: the three are kept. SQLite is loaded at the
# first answer, not before.
e2e_start
to_first_question
! maps_sqlite || e2e_fail "SQLite is loaded before the first answer"
answer x "There are  3  more words or phrases."
maps_sqlite || e2e_fail "SQLite is not loaded after the first answer"
e2e_keys Enter
e2e_wait_for "Type your answer:"
answer x "There are  2  more words or phrases."
e2e_keys Enter
e2e_wait_for "Type your answer:"
answer y "There is 1 more word or phrase."
kill -KILL "$E2E_PID"
e2e_assert_eq "$(e2e_wait_ended)" 137 "exit status after SIGKILL"
csv=$(history_csv)
e2e_assert_eq "$(printf '%s' "$csv" | sed -n 2p | cut -d, -f1-3,6-8)" \
  "words.grm,German,0,3,2,67" "the killed test in the history"

# A whole test: the chart shows both tests.
e2e_tmux kill-server
e2e_start
to_first_question
for left in "  3  more words" "  2  more words" "1 more word" "no more words"; do
  answer x "$left"
  e2e_keys Enter
  e2e_wait_for "Type your answer:"
done
for left in "  3  more words" "  2  more words" "1 more word"; do
  answer a "$left"
  e2e_keys Enter
  e2e_wait_for "Type your answer:"
done
answer a "You have been quizzed on all available combinations."
e2e_keys Enter
e2e_wait_whole_screen test_menu
e2e_keys Escape
e2e_quit_from_main_menu "after a whole test"
chart=$(cd "$E2E_WORK" && env -i HOME="$E2E_DIR" LANG=C.UTF-8 "$E2E_BIN" history)
case "$chart" in
  *"words.grm (German): 4 pairs: 0 new, 4 learning, 0 known
  2 tests, "*"; last score 62%, best 67%"*) ;;
  *) e2e_fail "chart: $chart" ;;
esac
case "$chart" in
  *"█████████████▌        67%  2 of 3  typed, exact, to German; left early, 3 of 4 answered
  "*"████████████▌         62%  5 of 8  typed, exact, both ways"*) ;;
  *) e2e_fail "bars: $chart" ;;
esac

# One answer given, then back out of the test and the program, with the
# history where ENV says; the closing line that the program ends with.
one_answer() {
  e2e_tmux kill-server
  e2e_start --env "$1" --stderr "$E2E_DIR/stderr"
  to_first_question
  answer x "There are  3  more words or phrases."
  e2e_keys Escape
  e2e_wait_whole_screen direction
  e2e_keys Escape
  e2e_wait_whole_screen test_menu
  e2e_keys Escape
  e2e_quit_from_main_menu "with $1"
  e2e_assert_terminal_restored
  cat "$E2E_DIR/stderr"
}

# A history in a folder that does not exist records nothing, and says why.
missing="$E2E_DIR/nowhere/history.sqlite3"
e2e_assert_eq "$(one_answer VOCAMIRA_HISTORY="$missing")" \
  "vocamira: 1 answer was not recorded in the history $missing: its folder $E2E_DIR/nowhere does not exist" \
  "the closing line for a missing folder"

# A SQLite library that cannot be loaded (here one found first that is no
# library): the test goes on, and the line says why nothing was kept.
mkdir "$E2E_DIR/broken"
: >"$E2E_DIR/broken/libsqlite3.so.0"
e2e_assert_eq "$(one_answer LD_LIBRARY_PATH="$E2E_DIR/broken")" \
  "vocamira: 1 answer was not recorded in the history $E2E_DIR/.local/state/vocamira/history.sqlite3: the SQLite library cannot be loaded ($E2E_DIR/broken/libsqlite3.so.0: file too short)" \
  "the closing line for a library that cannot be loaded"
# One older than the history is written for, where a C compiler can make it.
if command -v cc >/dev/null; then
  mkdir "$E2E_DIR/old"
  echo 'int sqlite3_libversion_number(void) { return 3034001; }' >"$E2E_DIR/old/version.c"
  cc -shared -fPIC -o "$E2E_DIR/old/libsqlite3.so.0" "$E2E_DIR/old/version.c"
  e2e_assert_eq "$(one_answer LD_LIBRARY_PATH="$E2E_DIR/old")" \
    "vocamira: 1 answer was not recorded in the history $E2E_DIR/.local/state/vocamira/history.sqlite3: the SQLite library is too old (3.34; 3.35 or newer is needed)" \
    "the closing line for a library too old"
fi

# A read-only state folder: the test goes on, the line comes at the end.
state="$E2E_DIR/state"
copied="$E2E_DIR/copied"
mkdir -p "$state" "$copied"
if ! mount -t tmpfs -o size=64k,ro tmpfs "$state" 2>/dev/null; then
  echo "SKIP: no read-only tmpfs can be mounted here" >&2
  exit 77
fi
trap 'umount "$state" 2>/dev/null; umount "$copied" 2>/dev/null; e2e_cleanup' EXIT
e2e_assert_eq "$(one_answer XDG_STATE_HOME="$state")" \
  "vocamira: 1 answer was not recorded in the history $state/vocamira/history.sqlite3: its folder cannot be made (Read-only file system)" \
  "the closing line"

# The history copied to a read-only disk, as a store closed in order leaves
# itself (no log, no index beside it): `vocamira history` reads it, and the
# trainer says that it is on a read-only file system.
mount -t tmpfs -o size=1m tmpfs "$copied"
cp "$E2E_DIR/.local/state/vocamira/history.sqlite3" "$copied/"
mount -o remount,ro "$copied"
from_copy=$(cd "$E2E_WORK" && env -i VOCAMIRA_HISTORY="$copied/history.sqlite3" "$E2E_BIN" history --format csv | tr -d '\r') ||
  e2e_fail "history of the read-only copy: exit status $?"
e2e_assert_eq "$from_copy" "$(history_csv)" "the read-only copy's history"
e2e_assert_eq "$(one_answer VOCAMIRA_HISTORY="$copied/history.sqlite3")" \
  "vocamira: 1 answer was not recorded in the history $copied/history.sqlite3: the history is on a read-only file system" \
  "the closing line for a read-only history"
