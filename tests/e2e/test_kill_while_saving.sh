#!/usr/bin/env bash
# A save killed at each of its system calls in turn: strace delivers SIGKILL
# as the program enters the Nth call of one kind (the open, write, sync, cut,
# rename and removal of a save), for N = 1, 2, ... until the save runs
# through, for a plain list, a list with a second hard link, a link to a list
# in another folder and a link into a folder that takes no new file. The save
# is `vocamira import --force`, which replaces a 60-pair list by a 10-pair one
# through the same write path as the editor. After each kill the list is the
# old one or the new one, or else the old one is whole in the copy beside
# it; the next start (`vocamira check`) puts it back and says so, and the next
# save gives the new list and leaves nothing behind. Last, the trainer's own
# edit is killed the same way, and its next start puts the list back and says
# so once the terminal is restored.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

e2e_require_strace

work=$E2E_WORK
other=$E2E_DIR/elsewhere
old=$(for i in $(seq 1 60); do printf 'old%d,vieux%d,' "$i" "$i"; done)
new=$(for i in $(seq 1 10); do printf 'new%d,nouveau%d,' "$i" "$i"; done)
for i in $(seq 1 10); do printf 'new%d,nouveau%d\n' "$i" "$i"; done >"$E2E_DIR/new.csv"

# Each place: make it with the old list; the file the list really is.
make_plain() { printf '%s' "$old" >"$work/list.frn"; }
make_hardlink() { make_plain && ln "$work/list.frn" "$work/twin.frn"; }
make_symlink() { printf '%s' "$old" >"$other/real.frn" && ln -s "$other/real.frn" "$work/list.frn"; }
make_closed_symlink() { make_symlink && chattr +i "$other"; }
file_of() { case $1 in *symlink) echo "$other/real.frn" ;; *) echo "$work/list.frn" ;; esac; }
# What each folder holds once all is done.
expected_entries() { case $1 in hardlink) echo "list.frn twin.frn" ;; *) echo "list.frn" ;; esac; }
expected_other() { case $1 in *symlink) echo "real.frn" ;; *) echo "" ;; esac; }

entries() { ls -A "$1" | tr '\n' ' ' | sed 's/ $//'; }

clean() {
  chattr -i "$other" 2>/dev/null || true
  rm -rf "$work" "$other"
  mkdir -p "$work" "$other"
}

places="plain hardlink symlink closed_symlink"
clean
if ! chattr +i "$other" 2>/dev/null; then
  echo "note: chattr +i is refused here; the link into a closed folder is left out"
  places="plain hardlink symlink"
fi
clean

save() { (cd "$work" && "$E2E_BIN" import "$E2E_DIR/new.csv" -o list.frn --force >/dev/null); }

# The save under strace, killed as it enters call number $2 of kind $1; true
# when it was killed there. (The shell's "Killed" notice goes nowhere.)
killed_save() {
  { (cd "$work" && strace -qq -o "$E2E_DIR/trace" -e trace="$1" \
    -e inject="$1:signal=SIGKILL:when=$2" \
    "$E2E_BIN" import "$E2E_DIR/new.csv" -o list.frn --force >/dev/null 2>&1); } 2>/dev/null || true
  grep -q 'killed by SIGKILL' "$E2E_DIR/trace"
}

# The list after the kill: old, new, or torn with a whole copy of the old one.
check_after_kill() {
  local what=$1 file=$2 now
  now=$(cat "$file")
  [ "$now" = "$old" ] || [ "$now" = "$new" ] && return 0
  [ -e "$work/.list.frn.vocamira-old" ] || e2e_fail "$what: the list is neither old nor new, and no copy: $now"
  e2e_assert_eq "$(cat "$work/.list.frn.vocamira-old")" "$old" "$what: the copy"
}

kills=0
for place in $places; do
  file=$(file_of "$place")
  for call in openat pwrite64 write fsync ftruncate rename unlink; do
    for ((n = 1; ; n++)); do
      what="$place, SIGKILL at $call #$n"
      clean
      "make_$place"
      if ! killed_save "$call" "$n"; then
        # The save ran through: no call of this kind is left to kill at.
        e2e_assert_eq "$(cat "$file")" "$new" "$place: the save not killed at $call #$n"
        break
      fi
      kills=$((kills + 1))
      check_after_kill "$what" "$file"
      had_copy=0
      [ -e "$work/.list.frn.vocamira-old" ] && had_copy=1
      # The next start: the list is whole again, and the user is told.
      (cd "$work" && "$E2E_BIN" check list.frn >/dev/null 2>"$E2E_DIR/stderr") || true
      now=$(cat "$file")
      [ "$now" = "$old" ] || [ "$now" = "$new" ] || e2e_fail "$what: after the next start: $now"
      if [ "$had_copy" = 1 ]; then
        grep -qF "vocamira: a save of list.frn did not finish: the list is back as it was" \
          "$E2E_DIR/stderr" || e2e_fail "$what: the start did not tell: $(cat "$E2E_DIR/stderr")"
        e2e_assert_eq "$now" "$old" "$what: the list put back"
      fi
      # The next save: the new list, and nothing left behind in either folder.
      save || e2e_fail "$what: the next save failed"
      e2e_assert_eq "$(cat "$file")" "$new" "$what: after the next save"
      e2e_assert_eq "$(entries "$work")" "$(expected_entries "$place")" "$what: the lists folder"
      e2e_assert_eq "$(entries "$other")" "$(expected_other "$place")" "$what: the other folder"
      case $place in
        *symlink) [ -L "$work/list.frn" ] || e2e_fail "$what: the link is no longer a link" ;;
        hardlink)
          e2e_assert_eq "$(stat -c %i "$work/list.frn")" "$(stat -c %i "$work/twin.frn")" \
            "$what: the two names are one file"
          ;;
      esac
    done
  done
done
[ "$kills" -gt 20 ] || e2e_fail "only $kills saves were killed: strace did not reach the save"

# The put-back is itself safe to kill: a start killed at any call of its own
# leaves the torn list with its copy, or the old list, and the start after it
# ends with the old list.
for call in openat pwrite64 fsync ftruncate unlink rename; do
  for ((n = 1; ; n++)); do
    what="a start killed at $call #$n while putting back"
    clean
    make_hardlink
    killed_save ftruncate 2 || e2e_fail "$what: the save to be undone was not killed"
    { (cd "$work" && strace -qq -o "$E2E_DIR/trace" -e trace="$call" \
      -e inject="$call:signal=SIGKILL:when=$n" "$E2E_BIN" check list.frn >/dev/null 2>&1); } \
      2>/dev/null || true
    grep -q 'killed by SIGKILL' "$E2E_DIR/trace" || break
    kills=$((kills + 1))
    check_after_kill "$what" "$work/list.frn"
    (cd "$work" && "$E2E_BIN" check list.frn >/dev/null 2>&1) || true
    e2e_assert_eq "$(cat "$work/twin.frn")" "$old" "$what: after the next start"
    e2e_assert_eq "$(entries "$work")" "list.frn twin.frn" "$what: the lists folder"
  done
done

# The trainer's own save and start. An edit of a hard-linked German list is
# killed with its new bytes in but not yet cut to length (the second cut of
# the save; the first is the copy's), so the file holds the new pairs and
# then the old tail. The next start puts the list back before the title
# screen and, once the terminal is restored, says so.
clean
printf '%s' "$old" >"$work/list.grm"
ln "$work/list.grm" "$work/twin.grm"
program=$E2E_BIN
E2E_BIN="$E2E_DIR/traced"
cat >"$E2E_BIN" <<EOF
#!/bin/sh
exec strace -qq -o "$E2E_DIR/trace" -e trace=ftruncate \\
  -e inject=ftruncate:signal=SIGKILL:when=2 "$program" "\$@"
EOF
chmod +x "$E2E_BIN"
e2e_start
e2e_to_main_menu  # German
e2e_keys 2
e2e_wait_whole_screen file_menu
e2e_keys 2
e2e_wait_whole_screen edit_question
e2e_type list
e2e_keys Enter
e2e_wait_for "<K> = keep"
e2e_keys D F
e2e_assert_eq "$(e2e_wait_ended)" 137 "exit status of the killed edit"
e2e_stop
E2E_BIN=$program
[ -e "$work/.list.grm.vocamira-old" ] || e2e_fail "the killed edit left no copy"
torn=$(cat "$work/twin.grm")
[ "$torn" != "$old" ] && [ "$torn" != "${old#old1,vieux1,}" ] ||
  e2e_fail "the killed edit left a whole list: $torn"

e2e_start --stderr "$E2E_DIR/trainer.err"
e2e_wait_whole_screen title
e2e_assert_eq "$(cat "$work/twin.grm")" "$old" "the list when the title shows"
e2e_keys Escape
e2e_assert_eq "$(e2e_wait_ended)" 0 "exit status"
e2e_assert_terminal_restored
e2e_assert_eq "$(cat "$E2E_DIR/trainer.err")" \
  "vocamira: a save of list.grm did not finish: the list is back as it was before that save" \
  "the trainer's line at exit"
e2e_assert_eq "$(entries "$work")" "list.grm twin.grm" "the lists folder after the trainer"
echo "PASS ($kills kills)"
