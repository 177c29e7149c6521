#!/usr/bin/env bash
# A test on a sample list in the real terminal: one typed question from
# English to German (umlauts typed with the function keys) and one
# multiple-choice question the other way, each answered right; then Esc back
# out through the test menu, which now shows its options, to the end. Every
# screen is compared whole: the questions are drawn at random, seeded by the
# clock at the answer-checking question, so the program runs with its clock
# stopped at 00:00:04 (libfaketime), where E2eScreens draws the same ones.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"
cp "$(dirname "$0")/../../examples/reisen.grm" "$E2E_WORK/"

# The list's pairs, English -> German and German -> English.
declare -A german english
# The file has no line end, so read reports its end; the fields are in.
IFS=, read -r -a fields < <(iconv -f CP437 -t UTF-8 "$E2E_WORK/reisen.grm") || true
for ((i = 0; i + 1 < ${#fields[@]}; i += 2)); do
  german[${fields[i]}]=${fields[i + 1]}
  english[${fields[i + 1]}]=${fields[i]}
done

# Types German text into the answer field, the umlauts and ß on F1 to F4.
type_german() {
  local text=$1 c i
  for ((i = 0; i < ${#text}; i++)); do
    c=${text:i:1}
    case "$c" in
      ä) e2e_keys F1 ;;
      ö) e2e_keys F2 ;;
      ü) e2e_keys F3 ;;
      ß) e2e_keys F4 ;;
      *) e2e_type "$c" ;;
    esac
  done
}

e2e_start --env LD_PRELOAD=/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1 \
  --env FAKETIME="2026-12-26 00:00:04" --env TZ=UTC0 --env DONT_FAKE_MONOTONIC=1
e2e_to_main_menu
# Nothing answered yet: straight from the checking question to the chooser.
e2e_to_typed_test_to_german reisen

e2e_wait_whole_screen reisen_question
question=$(e2e_question_on_screen)
answer=${german[$question]:-}
[ -n "$answer" ] || e2e_fail "question \"$question\" is not in the list"
type_german "$answer"
e2e_wait_whole_screen reisen_answered
e2e_keys Enter
e2e_wait_whole_screen reisen_verdict

# Back to the direction menu, multiple choice, German to English.
e2e_keys Escape
e2e_wait_whole_screen direction
e2e_keys 3
e2e_wait_whole_screen test_type
e2e_keys 1
e2e_wait_whole_screen direction
e2e_keys 1
e2e_wait_whole_screen reisen_choice
question=$(e2e_question_on_screen)
answer=${english[$question]:-}
[ -n "$answer" ] || e2e_fail "question \"$question\" is not in the list"
choice=""
for p in 1 2 3 4; do
  line=$(e2e_row $((9 + 2 * p)))
  shown=${line:38}
  shown=${shown%%║*}
  shown=${shown%"${shown##*[! ]}"}
  [ "${line:34:4}" = "<$p> " ] || e2e_fail "choice line $p: $line"
  [ "$shown" != "$answer" ] || choice=$p
done
[ -n "$choice" ] || e2e_fail "the right answer \"$answer\" is not among the choices"
e2e_keys "$choice"
e2e_wait_whole_screen reisen_choice_verdict

# Esc: direction menu, test menu (shown now), main menu, language, end.
e2e_keys Escape
e2e_wait_whole_screen direction
e2e_keys Escape
e2e_wait_whole_screen test_menu
e2e_keys Escape
e2e_wait_whole_screen main_menu
e2e_quit_from_main_menu
e2e_assert_terminal_restored
echo PASS
