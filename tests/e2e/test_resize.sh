#!/usr/bin/env bash
# The 80x25 screen in windows of other sizes: too small shows a request to
# enlarge the window and takes no keys; back at 80x25 the screen is as it was;
# a larger window shows it centred. Ctrl-L draws it again and is no key.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"
log="$E2E_DIR/keys.log"
e2e_start --env VOCAMIRA_KEYLOG="$log"
e2e_to_main_menu
before=$(e2e_screen)  # the main menu, whole

e2e_tmux resize-window -t main -x 60 -y 20
e2e_wait_for "Please make the window at least 80x25"
e2e_keys 2  # would open the file-management menu if it were taken
e2e_wait_lines "$log" 3
e2e_assert_eq "$(tail -n 1 "$log")" "dropped 50" "key pressed in the small window"
e2e_tmux resize-window -t main -x 80 -y 25
e2e_wait_screen "$before" "screen after growing back to 80x25"

centre() { sed -n '3,27p' | cut -c11-90; }
e2e_tmux resize-window -t main -x 100 -y 30
e2e_wait_at 11 40 "<1> test yourself?"  # two rows down, ten columns right
e2e_wait_screen "$(printf '%s\n' "$before" | cut -c1-80)" "screen centred in 100x30" centre
e2e_assert_eq "$(e2e_screen | sed -n '1,2p;28,30p' | tr -d ' \n')" "" "rows around the centred screen"

e2e_keys C-l F1  # the menu ignores F1, but the key log shows it came after Ctrl-L
e2e_wait_lines "$log" 4
e2e_wait_screen "$(printf '%s\n' "$before" | cut -c1-80)" "screen after Ctrl-L" centre

e2e_tmux resize-window -t main -x 80 -y 25
e2e_wait_screen "$before" "screen after 100x30 and back"

e2e_keys 2
e2e_wait_whole_screen file_menu
e2e_keys Escape Escape
e2e_wait_whole_screen language
e2e_keys Escape
e2e_assert_eq "$(e2e_wait_ended)" 0 "exit status"
# Enter and 2 on the way to the main menu, the 2 pressed in the small window
# (dropped), F1, then the keys above; Ctrl-L is no key at all.
e2e_assert_eq "$(tr '\n' ' ' <"$log")" "13 50 dropped 50 0 59 50 27 27 27 " "keys read"
e2e_assert_terminal_restored
echo PASS
