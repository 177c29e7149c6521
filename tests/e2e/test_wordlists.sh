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

e2e_wait_for "Press <Enter> to begin."
e2e_keys Enter
e2e_wait_for "Pick a language:"
e2e_keys 1
e2e_wait_for "<1> test yourself?"
e2e_keys 2
e2e_wait_for "<5> look at a word list?"
e2e_keys 5
e2e_wait_for "Which file do you want to look at?"
e2e_assert_at 3 24 "Don't type the  .frn  extension."
e2e_assert_at 24 23 "Press  <F1>  to see the directory."

e2e_keys F1
e2e_wait_for "French vocabulary files in this directory are:"
e2e_assert_at 2 3 "French vocabulary files in this directory are:"
e2e_assert_at 4 1 "animaux .frn      "
e2e_assert_at 4 19 "maison  .frn      "
e2e_assert_at 4 37 "été     .frn"
e2e_assert_eq "$(e2e_row 5 | tr -d ' ')" "" "row after the listing"
e2e_assert_at 24 28 "Press <Esc> to continue."

e2e_keys Escape
e2e_wait_for "Which file do you want to look at?"
e2e_type "MAISON"
e2e_keys Enter
e2e_wait_for "You are looking at MAISON.frn"
e2e_assert_at 2 25 "You are looking at MAISON.frn"
e2e_assert_at 4 6 "house; home......................."
e2e_assert_at 4 40 "la maison"
e2e_assert_at 7 40 "la fenêtre"
e2e_assert_at 19 40 "la chaise"
e2e_assert_at 24 21 "Press <Enter> to see more vocabulary."

e2e_keys Enter
e2e_wait_for "Press <Enter> to return to the main menu."
e2e_assert_at 4 6 "bed"
e2e_assert_at 4 40 "le lit"
e2e_assert_at 6 40 "la cheminée"
e2e_keys Enter
e2e_wait_for "<5> look at a word list?"

e2e_quit_from_file_menu
e2e_assert_terminal_restored
# Looking changes nothing.
cmp "$examples/maison.frn" "$E2E_WORK/maison.frn" || e2e_fail "maison.frn changed"
echo PASS
