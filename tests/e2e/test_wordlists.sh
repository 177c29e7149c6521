#!/usr/bin/env bash
# The sample lists in a folder of their own: F1 at the look-at question lists
# them four to a line, and looking at one pages through it with its accented
# letters at the columns of the list screen.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"
examples="$(dirname "$0")/../../examples"
cp "$examples"/* "$E2E_WORK"/
# A list whose name has an accented letter, on disk in UTF-8.
printf 'summer,\x82t\x82,winter,hiver,' >"$E2E_WORK/été.frn"
e2e_start

e2e_wait_whole_screen title
e2e_keys Enter
e2e_wait_whole_screen language
e2e_keys 1
e2e_wait_whole_screen main_menu
e2e_keys 2
e2e_wait_whole_screen file_menu
e2e_keys 5
e2e_wait_whole_screen look_at_question_french

# The listing: four 18-column items to a line, nothing after it.
e2e_keys F1
e2e_wait_whole_screen listing_french

e2e_keys Escape
e2e_wait_whole_screen look_at_question_french
e2e_type "MAISON"
e2e_keys Enter
e2e_wait_whole_screen look_at_maison_1
e2e_keys Enter
e2e_wait_whole_screen look_at_maison_2
e2e_keys Enter
e2e_wait_whole_screen file_menu

e2e_quit_from_file_menu
e2e_assert_terminal_restored
# Looking changes nothing.
cmp "$examples/maison.frn" "$E2E_WORK/maison.frn" || e2e_fail "maison.frn changed"
echo PASS
