#!/usr/bin/env bash
# `make run` as a new user meets it: it makes the demo folder from the sample
# lists, says in one line where printing goes, and a word list printed there
# lands in build/demo/printout.txt, readable as the second line says; with VOCAMIRA_PRINTER set, the printout
# goes where it says and nothing is said. The tested binary stands in for
# the build, so only the run step itself is made here.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"
repo=$(realpath "$(dirname "$0")/../..")
build="$E2E_DIR/build"
mkdir -p "$build"
ln -s "$E2E_BIN" "$build/vocamira"
message="Printing goes to $build/demo/printout.txt (set VOCAMIRA_PRINTER to change it)."
# The pane with wrapped lines joined: the scratch path makes the line long.
joined_screen() { e2e_tmux capture-pane -p -J -t main; }

# Prints reisen.grm (German) from the file-management menu and ends the program.
print_a_list() {
  e2e_to_main_menu
  e2e_keys 2
  e2e_wait_whole_screen file_menu
  e2e_keys 4
  e2e_wait_whole_screen print_question
  e2e_type reisen
  e2e_keys Enter
  e2e_wait_whole_screen file_menu
  e2e_keys Escape
  e2e_wait_whole_screen main_menu
  e2e_keys Escape
  e2e_wait_whole_screen language
  e2e_keys Escape
}

e2e_start_shell
e2e_shell_run "make -s -C '$repo' -o build BUILD_DIR='$build' run; echo \"run ended: \$?\""
e2e_wait_for "Press <Enter> to begin."
print_a_list
e2e_wait_for "run ended: 0"
joined_screen | grep -qxF "$message" || e2e_fail "make run did not say where printing goes"
# The second line says how to read the printout, and that way reads it as
# UTF-8 lines: the German letters as they are, no carriage return.
reading="To read it: iconv -f CP437 -t UTF-8 $build/demo/printout.txt | tr -d '\r' | less"
joined_screen | grep -qxF "$reading" || e2e_fail "make run did not say how to read the printout"
read_it=${reading#To read it: }
read_it=${read_it% | less}
eval "$read_it" >"$E2E_DIR/printout.utf8"
grep -qF "die Brücke" "$E2E_DIR/printout.utf8" || e2e_fail "the printout, read as said, lacks die Brücke"
! grep -q $'\r' "$E2E_DIR/printout.utf8" || e2e_fail "the printout, read as said, keeps carriage returns"
e2e_assert_eq "$(ls "$build/demo" | grep -c '\.\(frn\|grm\|ita\|spn\)$')" "$(ls "$repo/examples" | wc -l)" \
  "sample lists in the demo folder"
grep -qa "Vocabulary List for  reisen.grm" "$build/demo/printout.txt" ||
  e2e_fail "the printout is not in build/demo/printout.txt"

e2e_tmux send-keys -t main C-l
e2e_shell_run "clear; VOCAMIRA_PRINTER='$E2E_DIR/elsewhere.prn' make -s -C '$repo' -o build BUILD_DIR='$build' run; echo \"run ended: \$?\""
e2e_wait_for "Press <Enter> to begin."
print_a_list
e2e_wait_for "run ended: 0"
! joined_screen | grep -qF -e "Printing goes to" -e "To read it:" || e2e_fail "make run spoke of its file although VOCAMIRA_PRINTER was set"
grep -qa "Vocabulary List for  reisen.grm" "$E2E_DIR/elsewhere.prn" || e2e_fail "VOCAMIRA_PRINTER was not used"
e2e_assert_eq "$(grep -ac "Vocabulary List for" "$build/demo/printout.txt")" 1 "printouts in the demo's file"
echo "make run: ok"
