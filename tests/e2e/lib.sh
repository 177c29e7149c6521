# Shared helpers for the end-to-end tests: the real binary in a detached tmux
# session with its own server socket, so tests neither see nor disturb any
# other tmux. Works without a terminal, TERM or standard input (as in CI).
#
#   source "$(dirname "$0")/lib.sh"
#   e2e_init "$1"             # the binary; makes $E2E_WORK, the program's folder
#   e2e_start [options] [-- program arguments]
#   e2e_wait_for "text"       # until the pane shows it
#   e2e_keys Enter 2 Escape   # tmux key names
#   e2e_wait_ended            # until the program ended; prints its exit status
#   e2e_quit_from_main_menu   # Esc, Esc, exit status 0 (also ..._from_file_menu)
#   e2e_to_typed_test_to_german NAME   # main menu to a typed test of NAME.grm
#
# The pane runs a small runner: it saves `stty -g`, runs the program, saves
# its exit status and `stty -g` again, prints "SHELL-AGAIN" and stays, so a
# test can look at the terminal the program left behind.

set -euo pipefail
export LC_ALL=C.UTF-8 LANG=C.UTF-8
# tmux itself needs a terminal type even for a detached session.
export TERM=xterm-256color

E2E_TIMEOUT=${E2E_TIMEOUT:-20}

e2e_init() {
  E2E_BIN=$(realpath "$1")
  E2E_DIR=$(mktemp -d "${TMPDIR:-/tmp}/vocamira-e2e.XXXXXX")
  E2E_WORK="$E2E_DIR/work"
  E2E_SOCKET="vocamira-$$-0"
  mkdir -p "$E2E_WORK"
  echo 0 >"$E2E_DIR/servers"
  printf 'set -g default-terminal tmux-256color\nset -g history-limit 0\n' >"$E2E_DIR/tmux.conf"
  trap e2e_cleanup EXIT
}

e2e_cleanup() {
  local server servers
  servers=$(cat "$E2E_DIR/servers" 2>/dev/null || echo 0)
  for ((server = 0; server <= servers; server++)); do
    tmux -L "vocamira-$$-$server" kill-server 2>/dev/null || true
    # tmux leaves its socket file behind.
    rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/vocamira-$$-$server"
  done
  rm -rf "$E2E_DIR"
}

# Every start has a tmux server of its own, the one before ended: a client
# that comes to a server while it exits (its last session ended, or
# kill-server) is refused with "server exited unexpectedly". The count is
# kept in a file, since a start may run in a subshell ($(...)).
e2e_next_server() {
  local servers
  tmux -L "$E2E_SOCKET" kill-server 2>/dev/null || true
  servers=$(($(cat "$E2E_DIR/servers") + 1))
  echo "$servers" >"$E2E_DIR/servers"
  E2E_SOCKET="vocamira-$$-$servers"
}

e2e_tmux() { tmux -u -L "$E2E_SOCKET" -f "$E2E_DIR/tmux.conf" "$@"; }

e2e_fail() {
  echo "FAIL: $*" >&2
  if e2e_tmux has-session -t main 2>/dev/null; then
    echo "--- screen ---" >&2
    e2e_screen >&2 || true
    echo "--------------" >&2
  fi
  exit 1
}

# Options: --size WxH (default 80x25), --env NAME=VALUE (repeatable),
# --term TYPE (TERM for the program; default tmux-256color; empty: no TERM),
# --block-hup (the program starts with SIGHUP blocked, so only the terminal's
# hang-up tells it), --stdout FILE and --stderr FILE (redirections), --hold
# (the program starts only on e2e_release, so a test can first attach
# pipe-pane). The launch time goes to $E2E_DIR/started ($EPOCHREALTIME).
e2e_start() {
  local size=80x25 term=tmux-256color block_hup=0 stdout="" stderr="" hold=0
  local -a envs=()
  while [ $# -gt 0 ]; do
    case "$1" in
      --size) size=$2; shift 2 ;;
      --env) envs+=("$2"); shift 2 ;;
      --term) term=$2; shift 2 ;;
      --block-hup) block_hup=1; shift ;;
      --stdout) stdout=$2; shift 2 ;;
      --stderr) stderr=$2; shift 2 ;;
      --hold) hold=1; shift ;;
      --) shift; break ;;
      *) break ;;
    esac
  done
  local -a launch=("$E2E_BIN" "$@")
  if [ "$block_hup" = 1 ]; then
    launch=(perl -e 'use POSIX; sigprocmask(SIG_BLOCK, POSIX::SigSet->new(SIGHUP)); exec @ARGV or die' "${launch[@]}")
  fi
  {
    echo 'cd "$1"; shift'
    echo 'ulimit -c 0'
    # Ctrl-C reaches the whole foreground group; the runner must live on.
    echo 'trap : INT QUIT'
    echo 'stty -g >"$E2E_DIR/stty.before"'
    [ "$hold" = 0 ] || echo 'until [ -e "$E2E_DIR/go" ]; do sleep 0.01; done'
    printf 'bash -c '\''echo $$ >"$E2E_DIR/pid"; echo $EPOCHREALTIME >"$E2E_DIR/started"; exec "$@"'\'' launch "$@"%s%s\n' \
      "${stdout:+ >'$stdout'}" "${stderr:+ 2>'$stderr'}"
    echo 'echo $? >"$E2E_DIR/status.tmp"; mv "$E2E_DIR/status.tmp" "$E2E_DIR/status"'
    echo 'stty -g >"$E2E_DIR/stty.after"'
    echo 'echo SHELL-AGAIN'
    echo 'exec sleep 100000'
  } >"$E2E_DIR/run.sh"
  rm -f "$E2E_DIR/pid" "$E2E_DIR/status" "$E2E_DIR/go" "$E2E_DIR/started"
  e2e_next_server
  local -a base=(PATH="$PATH" HOME="$E2E_DIR" LANG=C.UTF-8 E2E_DIR="$E2E_DIR")
  [ -z "$term" ] || base+=(TERM="$term")
  e2e_tmux new-session -d -s main -x "${size%x*}" -y "${size#*x}" \
    env -i "${base[@]}" "${envs[@]}" bash "$E2E_DIR/run.sh" "$E2E_WORK" "${launch[@]}"
  [ "$hold" = 1 ] || e2e_release
}

# Skips the test (status 77) where strace cannot trace: the kill and signal
# tests inject their faults with it.
e2e_require_strace() {
  if ! strace -qq -o /dev/null true 2>/dev/null; then
    echo "SKIP: strace cannot trace processes here (not installed, or ptrace not permitted)"
    exit 77
  fi
}

# Lets a held program start; sets E2E_PID.
e2e_release() {
  touch "$E2E_DIR/go"
  e2e_wait_file "$E2E_DIR/pid"
  E2E_PID=$(cat "$E2E_DIR/pid")
}

# Waits until a file exists.
e2e_wait_file() {
  local deadline=$((SECONDS + E2E_TIMEOUT))
  until [ -e "$1" ]; do
    [ $SECONDS -lt $deadline ] || e2e_fail "no $1 after ${E2E_TIMEOUT}s"
    sleep 0.05
  done
}

e2e_keys() { e2e_tmux send-keys -t main "$@"; }
# Text typed literally, UTF-8 included.
e2e_type() { e2e_tmux send-keys -t main -l "$1"; }

# The pane as plain text, one line per row (trailing blanks kept).
e2e_screen() { e2e_tmux capture-pane -p -N -t main; }
# The pane with its colours and attributes as escape sequences.
e2e_screen_styled() { e2e_tmux capture-pane -p -e -N -t main; }

# Row N (from 1) of the pane.
e2e_row() { e2e_screen | sed -n "${1}p"; }

e2e_pane() { e2e_tmux display-message -p -t main "$1"; }

# The pane is taken whole before it is searched: `grep -q` in a pipe closes it
# at its first match, and a writer that goes on meets SIGPIPE, which
# pipefail counts as a failure of the whole pipe.
e2e_wait_for() {
  local text=$1 deadline=$((SECONDS + E2E_TIMEOUT))
  until grep -qF -- "$text" <<<"$(e2e_screen)"; do
    [ $SECONDS -lt $deadline ] || e2e_fail "\"$text\" did not appear"
    sleep 0.05
  done
}

e2e_wait_gone() {
  local text=$1 deadline=$((SECONDS + E2E_TIMEOUT))
  while grep -qF -- "$text" <<<"$(e2e_screen)"; do
    [ $SECONDS -lt $deadline ] || e2e_fail "\"$text\" did not go away"
    sleep 0.05
  done
}

# Text at row R, column C (both from 1), as the program placed it.
e2e_assert_at() {
  local row=$1 column=$2 text=$3 line
  line=$(e2e_row "$row")
  [ "${line:$((column - 1)):${#text}}" = "$text" ] ||
    e2e_fail "row $row column $column: expected \"$text\", got \"${line:$((column - 1)):${#text}}\""
}

e2e_assert_eq() {
  [ "$1" = "$2" ] || e2e_fail "$3: expected \"$2\", got \"$1\""
}

# Waits for the program to end and prints its exit status.
e2e_wait_ended() {
  e2e_wait_file "$E2E_DIR/status"
  cat "$E2E_DIR/status"
}

# Whether the program's process still exists.
e2e_running() { kill -0 "$E2E_PID" 2>/dev/null; }

# The program left the terminal as it found it: same stty settings, the
# alternate screen left, the cursor shown, the runner's shell text visible.
e2e_assert_terminal_restored() {
  e2e_wait_for SHELL-AGAIN
  e2e_assert_eq "$(cat "$E2E_DIR/stty.after")" "$(cat "$E2E_DIR/stty.before")" "stty settings"
  e2e_assert_eq "$(e2e_pane '#{alternate_on}')" 0 "alternate screen"
  e2e_assert_eq "$(e2e_pane '#{cursor_flag}')" 1 "cursor shown"
}

# Title -> language question -> main menu (German), each screen whole.
e2e_to_main_menu() {
  e2e_wait_whole_screen title
  e2e_keys Enter
  e2e_wait_whole_screen language
  e2e_keys 2
  e2e_wait_whole_screen main_menu
}

# From the main menu to a typed test of the German list NAME, answers
# checked exactly, English to German: every key up to the choice of the
# direction, after which the first question comes.
e2e_to_typed_test_to_german() {
  e2e_keys 1
  e2e_wait_whole_screen answer_checking
  e2e_keys 2
  e2e_wait_whole_screen test_chooser
  e2e_type "$1"
  e2e_keys Enter
  e2e_wait_whole_screen test_type
  e2e_keys 2
  e2e_wait_whole_screen direction
  e2e_keys 2
}

# The question on the question screen: row 8 from column 23 up to its frame.
e2e_question_on_screen() {
  local line
  line=$(e2e_row 8)
  line=${line:22}
  printf '%s' "${line%%   ║*}"
}

# From the main menu back to the shell: Esc to the language question, Esc
# there, and the exit status must be 0. An argument is added to the message.
e2e_quit_from_main_menu() {
  e2e_keys Escape
  e2e_wait_whole_screen language
  e2e_keys Escape
  e2e_assert_eq "$(e2e_wait_ended)" 0 "exit status${1:+ $1}"
}

# The same from the file-management menu, through the main menu.
e2e_quit_from_file_menu() {
  e2e_keys Escape
  e2e_wait_whole_screen main_menu
  e2e_quit_from_main_menu "$@"
}

# Ends the session (and whatever runs in it) so a test can start again.
e2e_stop() {
  e2e_tmux kill-session -t main 2>/dev/null || true
  local deadline=$((SECONDS + E2E_TIMEOUT))
  while e2e_running; do
    [ $SECONDS -lt $deadline ] || e2e_fail "program $E2E_PID still running after its session ended"
    sleep 0.05
  done
}

# Waits until a file has at least N lines.
e2e_wait_lines() {
  local file=$1 count=$2 deadline=$((SECONDS + E2E_TIMEOUT))
  until [ -e "$file" ] && [ "$(wc -l <"$file")" -ge "$count" ]; do
    [ $SECONDS -lt $deadline ] || e2e_fail "$file has fewer than $count lines: $(cat "$file" 2>/dev/null)"
    sleep 0.05
  done
}

# Waits until row R, column C shows the text.
e2e_wait_at() {
  local row=$1 column=$2 text=$3 line deadline=$((SECONDS + E2E_TIMEOUT))
  for (( ; ; )); do
    line=$(e2e_row "$row")
    [ "${line:$((column - 1)):${#text}}" = "$text" ] && return 0
    [ $SECONDS -lt $deadline ] || e2e_fail "\"$text\" did not appear at row $row column $column"
    sleep 0.05
  done
}

# Waits until the pane (or the part a filter command picks) equals the text.
e2e_wait_screen() {
  local expected=$1 what=$2 filter=${3:-cat} deadline=$((SECONDS + E2E_TIMEOUT))
  until [ "$(e2e_screen | $filter)" = "$expected" ]; do
    if [ $SECONDS -ge $deadline ]; then
      diff <(printf '%s\n' "$expected") <(e2e_screen | $filter) >&2 || true
      e2e_fail "$what"
    fi
    sleep 0.05
  done
}

# The screens the program should show, whole: tests/e2e/screens/NAME.txt
# holds the 25 rows of one screen as UTF-8, trailing blanks removed. They are
# the screens of the program's model, which the scenario test E2eScreens
# reaches by the same keys and compares with these files, so a file cannot
# drift from what the program draws; it writes them anew with
# VOCAMIRA_WRITE_SCREENS=1.
E2E_SCREENS=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/screens

# The pane as the screen files hold it.
e2e_screen_rows() { e2e_screen | sed 's/ *$//'; }

# Waits until every row of the pane, blank rows included, is the row of the
# screen file NAME; so a row left over from the screen before fails. On a
# difference both are shown, rows that differ marked X.
e2e_wait_whole_screen() {
  local name=$1 file="$E2E_SCREENS/$1.txt" deadline=$((SECONDS + E2E_TIMEOUT))
  [ -f "$file" ] || e2e_fail "no screen file $file"
  until e2e_screen_rows | cmp -s - "$file"; do
    if [ $SECONDS -ge $deadline ]; then
      e2e_screen_rows >"$E2E_DIR/pane.txt"
      perl -CSD -e '
        open my $a, "<", $ARGV[0] or die; open my $b, "<", $ARGV[1] or die;
        my @a = <$a>; my @b = <$b>; chomp(@a, @b);
        print "expected", " " x 75, "| on the pane\n";
        for my $i (0 .. ($#a > $#b ? $#a : $#b)) {
          my ($x, $y) = ($a[$i] // "", $b[$i] // "");
          printf "%-80s %s| %s\n", $x, ($x eq $y ? " " : "X"), $y;
        }' "$file" "$E2E_DIR/pane.txt" >&2
      e2e_fail "the pane is not the screen $name"
    fi
    sleep 0.05
  done
}

# The German list whose test screens are known: four times one pair (a test
# needs four), as E2eScreens has it.
e2e_write_known_list() { printf 'dog,Hund,dog,Hund,dog,Hund,dog,Hund,' >"$E2E_WORK/hund.grm"; }

# An interactive shell with job control in the pane instead of the runner;
# e2e_shell_run types a command line into it.
e2e_start_shell() {
  e2e_tmux new-session -d -s main -x 80 -y 25 \
    env -i PATH="$PATH" HOME="$E2E_DIR" LANG=C.UTF-8 TERM=tmux-256color PS1='$ ' \
    bash --norc --noprofile -i
  e2e_wait_for '$'
}

e2e_shell_run() {
  e2e_type "$1"
  e2e_keys Enter
}

# The look of the cell at row R, column C: "fg=F bg=B bold=0|1 reverse=0|1",
# with F and B as the SGR numbers tmux reports (30-37 and 90-97 for the
# foreground, 40-47 and 100-107 for the background, "default" when unset).
e2e_style_at() {
  e2e_cell_look "$1" "$2" all
}

# What shows of the blank at row R, column C: "bg=B reverse=0", or in
# reverse video "fg=F bold=0|1 reverse=1", whose foreground then fills the
# cell. The rest of a blank's look shows nowhere, and the program leaves it
# as it was; "not a blank" for a cell that draws something. A cell missing
# from tmux's report is a blank in the default look.
e2e_blank_look_at() {
  e2e_cell_look "$1" "$2" blank
}

# Asserts that the cell at row R, column C shows LOOK (written as
# e2e_style_at writes it): all of it where the cell draws something, and
# only the part that shows where it is a blank.
e2e_assert_look_at() {
  local row=$1 column=$2 look=$3 what=$4 blank
  local parts='^fg=([^ ]+) bg=([^ ]+) bold=([01]) reverse=([01])$'
  blank=$(e2e_blank_look_at "$row" "$column")
  if [ "$blank" = "not a blank" ]; then
    e2e_assert_eq "$(e2e_style_at "$row" "$column")" "$look" "$what"
  elif ! [[ $look =~ $parts ]]; then
    e2e_fail "$what: no look \"$look\""
  elif [ "${BASH_REMATCH[4]}" = 1 ]; then
    e2e_assert_eq "$blank" "fg=${BASH_REMATCH[1]} bold=${BASH_REMATCH[3]} reverse=1" "$what"
  else
    e2e_assert_eq "$blank" "bg=${BASH_REMATCH[2]} reverse=0" "$what"
  fi
}

e2e_cell_look() {
  e2e_screen_styled | perl -CS -e '
    my ($row, $col, $mode) = @ARGV;
    my %s = (fg => "default", bg => "default", bold => 0, reverse => 0);
    sub sgr {
      my @p = split /;/, ($_[0] eq "" ? "0" : $_[0]);
      while (@p) {
        my $n = shift @p;
        if ($n == 0) { %s = (fg => "default", bg => "default", bold => 0, reverse => 0) }
        elsif ($n == 1) { $s{bold} = 1 } elsif ($n == 22) { $s{bold} = 0 }
        elsif ($n == 7) { $s{reverse} = 1 } elsif ($n == 27) { $s{reverse} = 0 }
        elsif (($n >= 30 && $n <= 37) || ($n >= 90 && $n <= 97)) { $s{fg} = $n }
        elsif (($n >= 40 && $n <= 47) || ($n >= 100 && $n <= 107)) { $s{bg} = $n }
        elsif ($n == 39) { $s{fg} = "default" } elsif ($n == 49) { $s{bg} = "default" }
        elsif ($n == 38 || $n == 48) { my $k = shift @p; my $v = shift @p;
          $s{$n == 38 ? "fg" : "bg"} = "256:$v" if $k == 5 }
      }
    }
    my $r = 0;
    while (my $line = <STDIN>) {
      chomp $line; $r++;
      my $c = 0;
      while (length $line) {
        if ($line =~ s/^\e\[([0-9;]*)m//) { sgr($1); next }
        $line =~ s/^(.)//s; my $ch = $1; $c++;
        next unless $r == $row && $c == $col;
        if ($mode eq "all") {
          print "fg=$s{fg} bg=$s{bg} bold=$s{bold} reverse=$s{reverse}\n";
        } elsif ($ch ne " " && $ch ne "\x{A0}") {
          print "not a blank\n";
        } elsif ($s{reverse}) {
          print "fg=$s{fg} bold=$s{bold} reverse=1\n";
        } else {
          print "bg=$s{bg} reverse=0\n";
        }
        exit 0;
      }
    }
    # tmux leaves blanks in the default look out of its report at a row'"'"'s end.
    print $mode eq "blank" ? "bg=default reverse=0\n" : "no such cell\n";
  ' "$1" "$2" "$3"
}

# Whether process PID was killed (SIGKILL) and has ended, waiting for its end
# while it is still dying. The kill stands in /proc/PID/status (ShdPnd when
# sent to its group, SigPnd when to it alone) from the moment kill() returns
# until the process is reaped, so one alive without it was never killed and
# is told at once; a dying one is waited for on its process descriptor
# (pidfd_open, system call 434), which becomes readable at its end.
e2e_killed_and_gone() {
  perl -e '
    use IO::Select;
    my $pid = 0 + shift;
    my $fd = syscall(434, $pid, 0);
    exit 0 if $fd < 0;  # gone already
    open my $status, "<", "/proc/$pid/status" or exit 0;
    my ($ended, $killed) = (0, 0);
    while (<$status>) {
      $ended = 1 if /^State:\s*[ZX]/;
      $killed = 1 if /^(?:ShdPnd|SigPnd):\s*([0-9a-f]+)/ && (hex($1) >> 8) & 1;
    }
    exit 0 if $ended;
    exit 1 unless $killed;
    open my $end, "<&=", $fd or die "pidfd: $!";
    IO::Select->new($end)->can_read;  # no bound: the end is what is checked
    exit 0;
  ' "$1"
}

# Waits until a tmux format for the pane (e.g. '#{pane_current_command}')
# gives the value.
e2e_wait_pane() {
  local format=$1 value=$2 deadline=$((SECONDS + E2E_TIMEOUT))
  until [ "$(e2e_pane "$format")" = "$value" ]; do
    [ $SECONDS -lt $deadline ] || e2e_fail "$format is not $value"
    sleep 0.05
  done
}
