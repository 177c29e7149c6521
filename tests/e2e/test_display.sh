#!/usr/bin/env bash
# How the screen looks on different terminals: the 16 colours where there
# are 256, bright as bold on 8 colours, attributes only on a terminal without
# colours or when NO_COLOR asks for none, and the line-drawing set for boxes
# outside a UTF-8 locale.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

# The title screen: menu colours 15/3 around a box in 15/1 with a black
# shadow (colour), or 15/0 and 0/15 (monochrome). Row 7 column 23 is the
# title text, row 5 column 11 the screen, row 6 column 66 the shadow; of the
# last two blanks, only what shows is compared (e2e_assert_look_at). The
# screen's text is compared whole.
check_title() {
  local what=$1 title=$2 screen=$3 shadow=$4
  e2e_wait_whole_screen title
  e2e_assert_look_at 7 23 "$title" "title text $what"
  e2e_assert_look_at 5 11 "$screen" "screen $what"
  e2e_assert_look_at 6 66 "$shadow" "shadow $what"
  e2e_keys Escape
  e2e_assert_eq "$(e2e_wait_ended)" 0 "exit status $what"
  e2e_assert_terminal_restored
  e2e_stop
}

e2e_start --term tmux-256color
check_title "with 256 colours" "fg=97 bg=44 bold=0 reverse=0" "fg=97 bg=46 bold=0 reverse=0" \
  "fg=97 bg=40 bold=0 reverse=0"

e2e_start --term xterm
check_title "with 8 colours" "fg=37 bg=44 bold=1 reverse=0" "fg=37 bg=46 bold=1 reverse=0" \
  "fg=37 bg=40 bold=1 reverse=0"

# Monochrome: the box (0/15) in reverse video, the screen (15/0) bold, the
# shadow (0/0, the box's foreground on black) plain.
mono_title="fg=default bg=default bold=0 reverse=1"
mono_screen="fg=default bg=default bold=1 reverse=0"
mono_shadow="fg=default bg=default bold=0 reverse=0"
e2e_start --term tmux-256color --env NO_COLOR=1
check_title "with NO_COLOR" "$mono_title" "$mono_screen" "$mono_shadow"

e2e_start --term vt100
check_title "without colours" "$mono_title" "$mono_screen" "$mono_shadow"

# An empty NO_COLOR is no wish at all.
e2e_start --term tmux-256color --env NO_COLOR=
check_title "with an empty NO_COLOR" "fg=97 bg=44 bold=0 reverse=0" "fg=97 bg=46 bold=0 reverse=0" \
  "fg=97 bg=40 bold=0 reverse=0"

# Outside UTF-8 the double lines become the terminal's single line drawing:
# its letters (l q k for corner, line, corner) in the alternate character
# set, which tmux reports as a shift out (SO, ^N) before them.
e2e_start --env LANG=C --env LC_ALL=C
e2e_wait_for "Press <Enter> to begin."
e2e_assert_at 5 12 "lqqqq"
e2e_assert_at 5 65 "k"
e2e_assert_at 17 12 "t"
e2e_assert_at 17 65 "u"
e2e_assert_at 19 65 "j"
e2e_assert_at 7 23 "Vocamira 2.0"
e2e_screen_styled | sed -n 5p | grep -q $'\x0elqqq' || e2e_fail "box not in the line-drawing set"
e2e_keys Escape
e2e_assert_eq "$(e2e_wait_ended)" 0 "exit status outside UTF-8"
e2e_assert_terminal_restored
echo PASS
