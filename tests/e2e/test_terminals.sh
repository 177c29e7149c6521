#!/usr/bin/env bash
# Terminal types whose descriptions promise background-colour erase, set
# inside tmux as many people do: every cell of the screen is written in its
# own colours, so the rows above and below the box and the last columns show
# the screen's colours instead of the terminal's black. tmux reports only
# written cells with their colours (capture-pane -e), which is what this
# test reads.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

# Cells all around the screen: the four corners, rows 1-4 and 20-25 (above
# and below the box), the last two columns.
edge_cells=(1:1 1:80 3:40 4:79 20:2 22:80 24:40 25:1 25:79 25:80 12:79 12:80)

check_edges() {
  local what=$1 expected=$2 cell
  for cell in "${edge_cells[@]}"; do
    e2e_assert_eq "$(e2e_style_at "${cell%:*}" "${cell#*:}")" "$expected" "$what, row ${cell%:*} column ${cell#*:}"
  done
}

# TERM, then the look of the menu colours (15/3) and of the file question's
# colours (0/3) there: 16 colours, or 8 with bright foregrounds in bold.
while read -r term menu question; do
  e2e_start --term "$term"
  e2e_wait_for "Press <Enter> to begin."
  check_edges "title screen with TERM=$term" "${menu//_/ }"
  e2e_keys Enter 1 2 5
  e2e_wait_for "Which file do you want to look at?"
  check_edges "file question with TERM=$term" "${question//_/ }"
  e2e_keys Escape
  e2e_wait_for "<1> make a new word list?"
  e2e_quit_from_file_menu "with TERM=$term"
  e2e_assert_terminal_restored
  e2e_stop
done <<'EOF'
xterm-256color fg=97_bg=46_bold=0_reverse=0 fg=30_bg=46_bold=0_reverse=0
xterm fg=37_bg=46_bold=1_reverse=0 fg=30_bg=46_bold=0_reverse=0
linux fg=37_bg=46_bold=1_reverse=0 fg=30_bg=46_bold=0_reverse=0
EOF
echo PASS
