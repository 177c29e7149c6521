#!/usr/bin/env bash
# Terminal types whose descriptions promise background-colour erase, set
# inside tmux as many people do: every cell of the screen is written in its
# own colours, so the rows above and below the box and the last columns show
# the screen's colours instead of the terminal's black. tmux reports only
# written cells with their colours (capture-pane -e), which is what this
# test reads. Then whole screens, row for row, under more TERMs, and where
# the cursor waits on a terminal that cannot hide it.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

# Cells all around the screen: the four corners, rows 1-4 and 20-25 (above
# and below the box), the last two columns.
edge_cells=(1:1 1:80 3:40 4:79 20:2 22:80 24:40 25:1 25:79 25:80 12:79 12:80)

check_edges() {
  local what=$1 expected=$2 cell
  for cell in "${edge_cells[@]}"; do
    e2e_assert_look_at "${cell%:*}" "${cell#*:}" "$expected" "$what, row ${cell%:*} column ${cell#*:}"
  done
}

# TERM, then the look of the menu colours (15/3) and of the file question's
# colours (0/3) there: 16 colours, or 8 with bright foregrounds in bold.
while read -r term menu question; do
  e2e_start --term "$term"
  e2e_wait_whole_screen title
  check_edges "title screen with TERM=$term" "${menu//_/ }"
  e2e_keys Enter 1 2 5
  e2e_wait_whole_screen look_at_question_french
  check_edges "file question with TERM=$term" "${question//_/ }"
  e2e_keys Escape
  e2e_wait_whole_screen file_menu
  e2e_quit_from_file_menu "with TERM=$term"
  e2e_assert_terminal_restored
  e2e_stop
done <<'EOF'
xterm-256color fg=97_bg=46_bold=0_reverse=0 fg=30_bg=46_bold=0_reverse=0
xterm fg=37_bg=46_bold=1_reverse=0 fg=30_bg=46_bold=0_reverse=0
linux fg=37_bg=46_bold=1_reverse=0 fg=30_bg=46_bold=0_reverse=0
EOF

# Each screen of a walk to a test answered and back, compared whole with
# each of these TERMs: the writer's moves and rewrites differ with the
# description, and a row it leaves from the screen before shows here. The
# answer-checking question after the main menu, and the main menu after the
# test menu, are the two where a row of the menu was once left behind.
e2e_write_known_list
for term in tmux-256color xterm-256color xterm screen linux; do
  e2e_start --term "$term"
  e2e_to_main_menu
  e2e_to_typed_test_to_german hund
  e2e_wait_whole_screen question
  e2e_type Hund
  e2e_wait_whole_screen question_answered
  e2e_keys Enter
  e2e_wait_whole_screen verdict_right
  e2e_keys Escape
  e2e_wait_whole_screen direction
  e2e_keys Escape
  e2e_wait_whole_screen test_menu
  e2e_keys Escape
  e2e_wait_whole_screen main_menu
  e2e_keys 2
  e2e_wait_whole_screen file_menu
  e2e_quit_from_file_menu "with TERM=$term"
  e2e_assert_terminal_restored
  e2e_stop
done
# A terminal that cannot hide its cursor (vt100 has no civis): on every
# screen that hides it, drawn whole, in steps or after a repaint (Ctrl-L),
# the cursor waits in the screen's bottom right cell, not where the last
# write of the frame ended.
e2e_start --term vt100
e2e_wait_whole_screen title
e2e_wait_pane '#{cursor_x},#{cursor_y}' 79,24
e2e_keys Enter
e2e_wait_whole_screen language
e2e_wait_pane '#{cursor_x},#{cursor_y}' 79,24
e2e_keys C-l 2
e2e_wait_whole_screen main_menu
e2e_wait_pane '#{cursor_x},#{cursor_y}' 79,24
e2e_quit_from_main_menu "with TERM=vt100"
e2e_assert_terminal_restored
e2e_stop
echo PASS
