#!/usr/bin/env bash
# SIGTERM while a huge file of zeros loads, for looking at a list and for a
# test: the program stops reading, restores the terminal and dies of the
# signal. No timing is assumed: strace delivers the signal as the program
# enters its second read of the file, and its record of the reads shows that
# the program stopped long before the end (the whole file is 64 MiB).
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

e2e_require_strace

file="$E2E_WORK/ZEROS.grm"
size=$((64 << 20))
head -c "$size" /dev/zero >"$file"

# The program under strace, which traces only the reads of the list file.
program=$E2E_BIN
E2E_BIN="$E2E_DIR/traced"
cat >"$E2E_BIN" <<EOF
#!/bin/sh
exec strace -qq -o "$E2E_DIR/reads" -e trace=pread64 -e signal=none \
  -e inject=pread64:signal=SIGTERM:when=2 -P "$file" "$program" "\$@"
EOF
chmod +x "$E2E_BIN"

# The end of the furthest read of the file, in bytes.
furthest_read() {
  sed -n 's/^pread64(.*, \([0-9]*\), \([0-9]*\)) = \([0-9]*\)$/\2 \3/p' "$E2E_DIR/reads" |
    awk '{ if ($1 + $2 > end) end = $1 + $2 } END { print end + 0 }'
}

check_ended_while_reading() {
  e2e_assert_eq "$(e2e_wait_ended)" 143 "exit status after SIGTERM while $1"
  e2e_assert_terminal_restored
  local reads end
  reads=$(grep -c '^pread64' "$E2E_DIR/reads")
  end=$(furthest_read)
  [ "$reads" -ge 2 ] || e2e_fail "$1: the signal came before the second read ($reads reads)"
  [ "$end" -lt $((size / 2)) ] || e2e_fail "$1: read on to byte $end of $size after the signal"
  e2e_stop
}

e2e_start
e2e_to_main_menu
e2e_keys 2
e2e_wait_whole_screen file_menu
e2e_keys 5
e2e_wait_whole_screen look_at_question
e2e_type ZEROS
e2e_keys Enter
check_ended_while_reading "looking at a list"

e2e_start
e2e_to_main_menu
e2e_keys 1
e2e_wait_whole_screen answer_checking
e2e_keys 2
e2e_wait_whole_screen test_chooser
e2e_type ZEROS
e2e_keys Enter
check_ended_while_reading "loading a test"
echo PASS
