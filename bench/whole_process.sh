#!/usr/bin/env bash
# Whole-process figures of the real binary in tmux (80x25, tmux-256color):
#   - CPU time and wake-ups while it waits 5 s at the main menu (should be 0),
#   - bytes sent to the terminal for title -> language -> main menu,
#   - time from launch to the first full frame (title screen), best and
#     median of several starts.
# Usage: whole_process.sh path/to/vocamira
source "$(dirname "$0")/../tests/e2e/lib.sh"
e2e_init "$1"
out="$E2E_DIR/output"

# The /proc figures of a process: user+system CPU ticks, and wake-ups
# (voluntary context switches).
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
wakeups() { awk '/^voluntary_ctxt_switches/ { print $2 }' "/proc/$1/status"; }

# Waits until the captured output stops growing: tmux has passed on all the
# program sent for the screen just shown.
settled_size() {
  local size=-1 now
  for (( ; ; )); do
    now=$(stat -c %s "$out")
    [ "$now" = "$size" ] && break
    size=$now
    sleep 0.2
  done
  echo "$size"
}

start_with_pipe() {
  : >"$out"
  e2e_start --hold
  e2e_tmux pipe-pane -t main -o "cat >>'$out'"
  e2e_release
}

# Launch to the first full frame, two ways: until the program has sent the
# frame and sleeps waiting for a key (its wait channel names poll), and until
# the title's last line has come out of tmux. The loops use only shell
# builtins, so they watch without adding processes of their own.
time_to_first_frame() {
  : >"$out"
  e2e_start --hold
  e2e_tmux pipe-pane -t main -o "cat >>'$out'"
  touch "$E2E_DIR/go"
  local comm="" wchan="" deadline=$((SECONDS + E2E_TIMEOUT)) waiting shown started
  E2E_PID=""
  until [ -n "$E2E_PID" ]; do
    [ $SECONDS -lt $deadline ] || e2e_fail "the program did not start"
    read -r E2E_PID 2>/dev/null <"$E2E_DIR/pid" || true
  done
  until [ "$comm" = vocamira ] && [[ $wchan == *poll* ]]; do
    [ $SECONDS -lt $deadline ] || e2e_fail "the program never waited for a key"
    read -r comm 2>/dev/null <"/proc/$E2E_PID/comm" || true
    read -r wchan 2>/dev/null <"/proc/$E2E_PID/wchan" || true
  done
  waiting=$EPOCHREALTIME
  until grep -q 'begin\.' "$out" 2>/dev/null; do
    [ $SECONDS -lt $deadline ] || e2e_fail "no title screen"
    sleep 0.001
  done
  shown=$EPOCHREALTIME
  started=$(cat "$E2E_DIR/started")
  awk -v a="$started" -v b="$waiting" -v c="$shown" 'BEGIN { printf "%.2f %.1f\n", (b - a) * 1000, (c - a) * 1000 }'
  e2e_stop
}

echo "== Vocamira whole-process figures ($(basename "$E2E_BIN"), 80x25, tmux-256color)"

start_with_pipe
e2e_wait_for "Press <Enter> to begin."
title_bytes=$(settled_size)
e2e_keys Enter
e2e_wait_for "Pick a language:"
language_bytes=$(settled_size)
e2e_keys 2
e2e_wait_for "<1> test yourself?"
menu_bytes=$(settled_size)
printf 'bytes to the terminal: title %d (with start-up), language %d, main menu %d; total %d\n' \
  "$title_bytes" $((language_bytes - title_bytes)) $((menu_bytes - language_bytes)) "$menu_bytes"

ticks_before=$(cpu_ticks "$E2E_PID")
wakeups_before=$(wakeups "$E2E_PID")
sleep 5
ticks_after=$(cpu_ticks "$E2E_PID")
wakeups_after=$(wakeups "$E2E_PID")
hz=$(getconf CLK_TCK)
printf 'idle 5 s at the main menu: CPU %d ms (%d ticks of 1/%d s), %d wake-ups\n' \
  $(((ticks_after - ticks_before) * 1000 / hz)) $((ticks_after - ticks_before)) "$hz" \
  $((wakeups_after - wakeups_before))
e2e_stop

times=()
for _ in 1 2 3 4 5 6 7 8 9; do times+=("$(time_to_first_frame)"); done
summary() {
  sort -n | awk -v what="$1" '
    { t[NR] = $1 }
    END { printf "launch to first full frame %s: best %.1f ms, median %.1f ms (%d starts)\n", what, t[1], t[int((NR + 1) / 2)], NR }'
}
printf '%s\n' "${times[@]}" | cut -d' ' -f1 | summary "sent, program waiting for a key"
printf '%s\n' "${times[@]}" | cut -d' ' -f2 | summary "shown by tmux"
