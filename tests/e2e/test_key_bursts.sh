#!/usr/bin/env bash
# Keys typed ahead arrive in one write and are taken in order by the screens
# that follow: at the name-clash screen, Esc O e u v r e is Esc (back to the
# name question) and the name "Oeuvre", never an "E" that empties the old
# list; Esc [ followed by letters is the same. A known sequence for a key of
# no use (Ctrl-Up) goes whole. Ctrl-J does nothing at a prompt or in a text
# field, while the Enter key goes on.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"
printf 'dog,chien,cat,chat,' >"$E2E_WORK/mots.frn"
cp "$E2E_WORK/mots.frn" "$E2E_DIR/mots.before"
log="$E2E_DIR/keys.log"

# Makes a new list named $1 up to the name-clash screen; $2 is the screen
# that asks whether the name is right.
to_name_clash() {
  e2e_keys 1
  e2e_wait_whole_screen new_name_question_french
  e2e_type "$1"
  e2e_keys Enter
  e2e_wait_whole_screen "$2"
  e2e_keys Enter
  e2e_wait_whole_screen name_clash
}

assert_old_list_kept() {
  cmp -s "$E2E_WORK/mots.frn" "$E2E_DIR/mots.before" || e2e_fail "mots.frn changed: $(od -c "$E2E_WORK/mots.frn")"
}

e2e_start --env VOCAMIRA_KEYLOG="$log"
e2e_wait_whole_screen title
e2e_keys Enter
e2e_wait_whole_screen language
e2e_keys 1
e2e_wait_whole_screen main_menu
e2e_keys 2
e2e_wait_whole_screen file_menu

to_name_clash mots clash_mots_confirm
lines=$(wc -l <"$log")
e2e_tmux send-keys -t main -H 1b 4f 65 75 76 72 65   # Esc O e u v r e, one write
e2e_wait_whole_screen clash_oeuvre_typed
assert_old_list_kept
e2e_wait_lines "$log" $((lines + 7))
e2e_assert_eq "$(tail -n 7 "$log" | tr '\n' ' ')" "27 79 101 117 118 114 101 " "keys of the burst"

# Esc at the name question leads to the file-management menu.
e2e_keys Escape
e2e_wait_whole_screen file_menu
to_name_clash MOTS new_name_confirm_french
lines=$(wc -l <"$log")
# Ctrl-Up (dropped whole), then Esc [ x y z.
e2e_tmux send-keys -t main -H 1b 5b 31 3b 35 41 1b 5b 78 79 7a
e2e_wait_whole_screen clash_xyz_typed
assert_old_list_kept
e2e_wait_lines "$log" $((lines + 5))
e2e_assert_eq "$(tail -n 5 "$log" | tr '\n' ' ')" "27 91 120 121 122 " "keys of the second burst"

# Ctrl-J at "Is that O.K.?" is no Enter: N after it asks for the name again
# and no file is made.
e2e_keys Escape
e2e_wait_whole_screen file_menu
e2e_keys 1
e2e_wait_whole_screen new_name_question_french
e2e_type neu
e2e_keys Enter
e2e_wait_whole_screen neu_confirm
e2e_keys C-j n
e2e_wait_whole_screen new_name_question_french
[ ! -e "$E2E_WORK/neu.frn" ] || e2e_fail "Ctrl-J confirmed the name"
e2e_assert_eq "$(tail -n 2 "$log" | tr '\n' ' ')" "10 110 " "Ctrl-J and N"

# The Enter key confirms; Ctrl-J in a text field is ignored too.
e2e_type neu
e2e_keys Enter
e2e_wait_whole_screen neu_confirm
e2e_keys Enter
e2e_wait_whole_screen neu_entry_english
e2e_type dog
e2e_keys C-j
e2e_type s
e2e_keys Enter
e2e_wait_whole_screen neu_entry_foreign

e2e_keys Escape
e2e_wait_whole_screen neu_entry_english
e2e_keys Escape
e2e_wait_whole_screen file_menu
e2e_quit_from_file_menu
assert_old_list_kept
e2e_assert_eq "$(od -An -c "$E2E_WORK/neu.frn" | tr -d ' \n')" "" "the new list, left before any pair"
e2e_assert_terminal_restored
echo PASS
