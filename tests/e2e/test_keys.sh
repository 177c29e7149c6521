#!/usr/bin/env bash
# Keys arrive as the program's key codes (seen through VOCAMIRA_KEYLOG, one
# line of decimal bytes per key delivered): function keys with and without
# Alt, in xterm's form and with Esc as a prefix, the cursor and editing keys,
# both Backspaces, UTF-8 text as code page 437, and keys typed ahead in
# order, the application keypad (Num Lock off). Ctrl-L and the sequence of
# a key the program has no use for deliver nothing. Run for terminal types
# with and without Alt-F1 and the keypad in their description.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

expected="0 59
0 104
0 105
0 68
0 133
0 134
0 72
0 80
0 75
0 77
0 71
0 79
0 73
0 81
0 82
0 83
0 15
8
8
9
130
0 104
0 82
0 76
42
0 60"

for term in tmux-256color screen-256color xterm; do
  log="$E2E_DIR/keys-$term.log"
  e2e_start --term "$term" --env VOCAMIRA_KEYLOG="$log"
  e2e_wait_whole_screen title

  e2e_keys F1 M-F1 M-F2 F10 F11 F12 Up Down Left Right Home End PPage NPage IC DC BTab
  e2e_keys BSpace C-h Tab
  e2e_type "é"
  e2e_keys C-l
  e2e_tmux send-keys -t main -H 1b 1b 4f 50      # Esc prefix + F1 (\EOP): Alt-F1
  e2e_tmux send-keys -t main -H 1b 5b 31 3b 35 41  # \E[1;5A: Ctrl-Up, of no use
  e2e_keys KP0 KP5 KP*                              # the application keypad
  e2e_keys F2
  e2e_wait_lines "$log" 26
  e2e_assert_eq "$(cat "$log")" "$expected" "keys with TERM=$term"
  e2e_wait_whole_screen title

  # Typed ahead in one burst: the title takes Enter (the keypad's), the
  # language question the first 2, the main menu the second.
  e2e_keys KPEnter 2 2
  e2e_wait_whole_screen file_menu
  e2e_quit_from_file_menu "with TERM=$term"
  e2e_assert_eq "$(tail -n 6 "$log" | tr '\n' ' ')" "13 50 50 27 27 27 " "last keys with TERM=$term"
  e2e_assert_terminal_restored
  e2e_stop
done
echo PASS
