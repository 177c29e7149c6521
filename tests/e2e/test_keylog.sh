#!/usr/bin/env bash
# The key log (VOCAMIRA_KEYLOG) is the program's own: the spooler it starts
# for a printout does not inherit it, nor a file of the lists folder. The
# fake `lp` lists the files it was given.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"
printf 'dog,Hund,cat,Katze,' >"$E2E_WORK/mots.grm"
log="$E2E_DIR/keys.log"
mkdir -p "$E2E_DIR/bin"
cat >"$E2E_DIR/bin/lp" <<LP
#!/bin/bash
cat >/dev/null
for fd in /proc/\$\$/fd/*; do echo "\${fd##*/} \$(readlink "\$fd")"; done >"$E2E_DIR/lp.fds.tmp"
mv "$E2E_DIR/lp.fds.tmp" "$E2E_DIR/lp.fds"
LP
chmod +x "$E2E_DIR/bin/lp"

PATH="$E2E_DIR/bin:$PATH" e2e_start --env VOCAMIRA_KEYLOG="$log"
e2e_to_main_menu
e2e_keys 2
e2e_wait_whole_screen file_menu
e2e_keys 4
e2e_wait_whole_screen print_question
e2e_type mots
e2e_keys Enter
e2e_wait_file "$E2E_DIR/lp.fds"
if grep -F -e "$log" -e "$E2E_WORK" "$E2E_DIR/lp.fds"; then
  e2e_fail "the spooler inherited the files above"
fi

# The log goes on after the printout.
e2e_wait_whole_screen file_menu
e2e_quit_from_file_menu
e2e_assert_eq "$(tail -n 3 "$log" | tr '\n' ' ')" "27 27 27 " "keys logged after the printout"
echo PASS
