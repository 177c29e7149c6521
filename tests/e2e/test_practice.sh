#!/usr/bin/env bash
# `vocamira practice` of the real program, the clock moved by libfaketime: a
# test of two lists on the first day, then on the next the pairs due of
# both as one test, from the answer-checking question (no file question) to
# the results, each answer counted for its own list; `history` shows it as a
# practice of due pairs. With fewer than 4 due, one line says how many and
# when the next falls due, the status is 1 and nothing else reaches the
# terminal.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"
faketime=""
for candidate in /usr/lib/*/faketime/libfaketime.so.1 /usr/lib/faketime/libfaketime.so.1; do
  [ -e "$candidate" ] && faketime=$candidate && break
done
if [ -z "$faketime" ]; then
  echo "SKIP: libfaketime is not installed" >&2
  exit 77
fi
# Every answer of words.grm is x, of more.grm y.
printf 'a,x,b,x,c,x,d,x,' >"$E2E_WORK/words.grm"
printf 'e,y,f,y,g,y,h,y,' >"$E2E_WORK/more.grm"

# The clock stopped at a time of a day (UTC), for the trainer (the options
# of e2e_start, in `clock`) and for the commands alike.
at() {
  clock=(--env LD_PRELOAD="$faketime" --env FAKETIME="$1" --env TZ=UTC0 --env DONT_FAKE_MONOTONIC=1)
}
command_at() {
  (cd "$E2E_WORK" && env -i HOME="$E2E_DIR" LANG=C.UTF-8 TZ=UTC0 LD_PRELOAD="$faketime" \
    FAKETIME="$1" DONT_FAKE_MONOTONIC=1 "$E2E_BIN" "${@:2}")
}

# Answers the questions towards German until the end of that direction:
# each with `answer`, but `wrong` for the question `missed`.
answer_to_german() {
  local answer=$1 missed=${2:-} wrong=${3:-} left
  for left in "  3  more words" "  2  more words" "1 more word" "no more words"; do
    e2e_wait_for "Type your answer:"
    if [ "$(e2e_question_on_screen)" = "$missed" ]; then e2e_type "$wrong"; else e2e_type "$answer"; fi
    e2e_keys Enter
    e2e_wait_for "$left"
    [ "$left" = "no more words" ] || e2e_keys Enter
  done
  e2e_wait_for "You have completed all the English to German translations."
}

# The first day: words.grm all right, more.grm all wrong, towards German.
at "2027-02-01 10:00:00"
e2e_start "${clock[@]}"
e2e_to_main_menu
e2e_to_typed_test_to_german words
answer_to_german x
e2e_keys Escape
e2e_wait_whole_screen direction
e2e_keys Escape
e2e_wait_whole_screen test_menu
e2e_keys 1
e2e_wait_whole_screen test_chooser
e2e_type more
e2e_keys Enter
e2e_wait_whole_screen test_type
e2e_keys 2
e2e_wait_whole_screen direction
e2e_keys 2
answer_to_german q
e2e_keys Escape
e2e_wait_whole_screen direction
e2e_keys Escape
e2e_wait_whole_screen test_menu
e2e_keys Escape
e2e_quit_from_main_menu "after the first day"

# The next day: the misses of more.grm are due, words.grm's pairs are not
# yet. The practice asks how answers are checked, then the type of test.
e2e_tmux kill-server
at "2027-02-02 11:00:00"
e2e_start "${clock[@]}" -- practice
e2e_wait_whole_screen answer_checking
e2e_keys 1
e2e_wait_whole_screen test_type
e2e_keys 2
e2e_wait_whole_screen direction
e2e_keys 2
answer_to_german y h n
e2e_keys Escape
e2e_wait_whole_screen direction
e2e_keys Escape
e2e_wait_whole_screen test_menu
e2e_keys 2
e2e_wait_for "<1> see your results?"
e2e_keys 1
e2e_wait_for "You answered 4 questions.  You got 3 correct.  You scored  75 %."
e2e_wait_for "The following vocabulary was missed:"
e2e_keys Escape
e2e_wait_for "<1> see your results?"
e2e_keys Escape
e2e_wait_whole_screen test_menu
e2e_keys Escape
e2e_quit_from_main_menu "after the practice"
e2e_assert_terminal_restored
e2e_assert_eq "$(ls "$E2E_WORK")" "more.grm
words.grm" "the lists folder after the practice"

# The practice counts for more.grm, as a test of its own.
csv=$(command_at "2027-02-02 12:00:00" history --format csv | tr -d '\r')
e2e_assert_eq "$(printf '%s\n' "$csv" | cut -d, -f1,6,7,10,11,12,14 | sed -n '2,$p')" \
  "words.grm,4,4,0,typed,exact,4
more.grm,4,0,0,typed,exact,4
more.grm,4,3,1,typed,forgiving,4" "tests: list, answers, right, practice, type, checking, pairs"
chart=$(command_at "2027-02-02 12:00:00" history more)
case "$chart" in
  *"more.grm (German): 4 pairs: 0 new, 4 learning, 0 known
  2 tests, 2027-02-01 to 2027-02-02; last score 75%, best 75%"*"75%  3 of 4  due pairs, typed, forgiving, to German"*) ;;
  *) e2e_fail "chart: $chart" ;;
esac

# Nothing is due now: the line, status 1, and no byte of a screen.
e2e_tmux kill-server
at "2027-02-02 12:00:00"
e2e_start --hold "${clock[@]}" -- practice
e2e_tmux pipe-pane -t main -o "cat >>'$E2E_DIR/bytes'"
e2e_release
e2e_assert_eq "$(e2e_wait_ended)" 1 "exit status with nothing due"
e2e_wait_for SHELL-AGAIN
e2e_tmux pipe-pane -t main
e2e_assert_eq "$(tr -d '\r' <"$E2E_DIR/bytes")" \
  "vocamira practice: no pair is due now; the next falls due on 2027-02-03 at 10:00
SHELL-AGAIN" "all that reached the terminal"
