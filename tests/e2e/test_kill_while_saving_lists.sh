#!/usr/bin/env bash
# A save of several lists killed at each of its system calls in turn, as in
# test_kill_while_saving.sh: an import split at 200 pairs into three new
# lists, the same with --force over three old ones (one with a second hard
# link, so it is rewritten in place), and a --by-lesson import. After each
# kill the next command (`vocamira check`) leaves the folder exactly as it
# was before the import or exactly as the whole import leaves it (every
# entry, its links and its bytes), and the same import run again ends as on
# a clean folder. The finishing of a killed import is killed in turn too.
# Last, the leftovers: an import, an export and `history --missed -o`
# killed once their temporary file is made leave nothing after the next
# command, and a save under way (another program holding the folder's save
# lock) keeps its temporary file.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

e2e_require_strace

work=$E2E_WORK
# 450 pairs: three lists of 200, 200 and 50.
for i in $(seq 1 450); do printf 'new%d,nouveau%d\n' "$i" "$i"; done >"$E2E_DIR/vocab.csv"
{
  echo "Lesson,English,French"
  for i in $(seq 1 5); do printf 'Food,bread%d,pain%d\n' "$i" "$i"; done
  for i in $(seq 1 5); do printf 'Travel,train%d,train%d\n' "$i" "$i"; done
  for i in $(seq 1 5); do printf 'Home,house%d,maison%d\n' "$i" "$i"; done
} >"$E2E_DIR/lessons.csv"

old_lists() {
  local k
  for k in 1 2 3; do printf 'old%d,vieux%d,' "$k" "$k" >"$work/vocab$k.frn"; done
  ln "$work/vocab2.frn" "$work/twin.frn"
}
# Each case: what the folder holds before, and the import.
setup_new() { :; }
setup_force() { old_lists; }
setup_lessons() { :; }
args_new=(import "$E2E_DIR/vocab.csv" -o vocab.frn)
args_force=(import "$E2E_DIR/vocab.csv" -o vocab.frn --force)
args_lessons=(import "$E2E_DIR/lessons.csv" --by-lesson)

# Every entry of the folder with its count of links and its bytes.
snapshot() {
  (cd "$work" && for f in $(ls -A | LC_ALL=C sort); do
    printf '%s %s %s\n' "$f" "$(stat -c %h "$f")" "$(md5sum <"$f" | cut -c1-32)"
  done)
}

clean() {
  rm -rf "$work"
  mkdir -p "$work"
}

run() { (cd "$work" && "$E2E_BIN" "$@" >/dev/null 2>"$E2E_DIR/stderr"); }

# The command under strace, killed as it enters call number $2 of kind $1;
# true when it was killed there.
killed() {
  local call=$1 n=$2
  shift 2
  { (cd "$work" && strace -qq -o "$E2E_DIR/trace" -e trace="$call" \
    -e inject="$call:signal=SIGKILL:when=$n" "$E2E_BIN" "$@" >/dev/null 2>&1); } 2>/dev/null || true
  grep -q 'killed by SIGKILL' "$E2E_DIR/trace"
}

kills=0
for case in new force lessons; do
  declare -n args="args_$case"
  clean
  "setup_$case"
  before=$(snapshot)
  run "${args[@]}" || e2e_fail "$case: the import itself failed: $(cat "$E2E_DIR/stderr")"
  after=$(snapshot)
  [ "$(grep -c '' <<<"$after")" -ge 3 ] || e2e_fail "$case: the import made too few lists: $after"
  for call in openat pwrite64 write fsync ftruncate rename unlink; do
    for ((n = 1; ; n++)); do
      what="$case, SIGKILL at $call #$n"
      clean
      "setup_$case"
      if ! killed "$call" "$n" "${args[@]}"; then
        e2e_assert_eq "$(snapshot)" "$after" "$case: the import not killed at $call #$n"
        break
      fi
      kills=$((kills + 1))
      run check || true
      now=$(snapshot)
      [ "$now" = "$before" ] || [ "$now" = "$after" ] ||
        e2e_fail "$what: after the next command the folder is neither as before nor as after:
$now"
      # The same import again: as on a clean folder, it ends with the new
      # lists (refused, where they are there already and not forced).
      run "${args[@]}" || [ "$now" = "$after" ] || e2e_fail "$what: the import again failed"
      e2e_assert_eq "$(snapshot)" "$after" "$what: after the same import again"
    done
  done
done

# The finishing is itself safe to kill: an import with a list rewritten in
# place, killed after its record once one list is renamed, is finished by a
# command killed at any call of its own, and the command after that ends
# with the whole import.
clean
setup_force
run "${args_force[@]}"
after=$(snapshot)
for call in openat pwrite64 fsync ftruncate rename unlink; do
  for ((n = 1; ; n++)); do
    what="a command killed at $call #$n while finishing"
    clean
    setup_force
    killed rename 2 "${args_force[@]}" || e2e_fail "$what: the import to finish was not killed"
    killed "$call" "$n" check || break
    kills=$((kills + 1))
    run check || true
    e2e_assert_eq "$(snapshot)" "$after" "$what: after the next command"
  done
done

# Leftovers: each command's save killed as its temporary file is renamed.
history=$E2E_DIR/history.sqlite3
sqlite3 "$history" <<SQL
CREATE TABLE tests(id INTEGER PRIMARY KEY, started INTEGER NOT NULL, folder TEXT NOT NULL,
  list TEXT NOT NULL, language TEXT NOT NULL, review INTEGER NOT NULL);
CREATE TABLE answers(id INTEGER PRIMARY KEY, test INTEGER NOT NULL, answered INTEGER NOT NULL,
  multiple_choice INTEGER NOT NULL, exact INTEGER NOT NULL, to_foreign INTEGER NOT NULL,
  english TEXT NOT NULL, foreign_text TEXT NOT NULL, given TEXT NOT NULL, correct INTEGER NOT NULL);
INSERT INTO tests VALUES(1, 0, '$work', 'food.frn', 'French', 0);
INSERT INTO answers VALUES(1, 1, 0, 0, 0, 1, 'a', 'x', '?', 0), (2, 1, 0, 0, 0, 1, 'b', 'y', '?', 0),
  (3, 1, 0, 0, 0, 1, 'c', 'z', '?', 0), (4, 1, 0, 0, 0, 1, 'd', 'w', '?', 0);
PRAGMA user_version = 2;
SQL
export VOCAMIRA_HISTORY=$history
head -10 "$E2E_DIR/vocab.csv" >"$E2E_DIR/one.csv"
saves=("import $E2E_DIR/one.csv -o one.frn"
  "export food.frn -o food.csv"
  "history --missed -o missed.frn")
for save in "${saves[@]}"; do
  clean
  printf 'a,x,b,y,c,z,d,w,' >"$work/food.frn"
  before=$(ls -A "$work" | tr '\n' ' ')
  # shellcheck disable=SC2086
  killed rename 1 $save || e2e_fail "$save: not killed at its rename"
  kills=$((kills + 1))
  grep -q 'vocamira-new$' <<<"$(ls -A "$work")" || e2e_fail "$save: the kill left no temporary file"
  run check || true
  e2e_assert_eq "$(ls -A "$work" | tr '\n' ' ')" "$before" "$save: after the next command"
done

# A save under way holds the lock: the next command leaves its temporary
# file alone, and clears it once the lock is let go.
clean
printf 'a,x,' >"$work/food.frn"
touch "$work/.vocamira-saving" "$work/.food.frn.vocamira-new"
exec 9<"$work/.vocamira-saving"
flock -x 9
run check || true
e2e_assert_eq "$(ls -A "$work" | tr '\n' ' ')" ".food.frn.vocamira-new .vocamira-saving food.frn " \
  "the folder while a save holds its lock"
exec 9<&-
run check || true
e2e_assert_eq "$(ls -A "$work" | tr '\n' ' ')" "food.frn " "the folder once the lock is let go"

[ "$kills" -gt 100 ] || e2e_fail "only $kills saves were killed: strace did not reach the saves"
echo "PASS ($kills kills)"
