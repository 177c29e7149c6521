#!/usr/bin/env bash
# Two makes at once on a fresh machine: while another apt client holds the
# package lists' lock, scripts/install-deps.sh says once that it waits and
# for whom, and runs apt-get update only when the lock is free (apt-get update
# itself fails at once, "Could not get lock"); then the same for dpkg's
# frontend lock before the install.
#
# Nothing of the machine's own apt or dpkg is touched: apt's configuration
# (APT_CONFIG) puts the lists, the caches and dpkg's status in a scratch
# folder with no sources, so the real apt-get update works there and takes
# the scratch locks; dpkg's database is an empty one (DPKG_ADMINDIR), so every
# package counts as missing; and the install is a stand-in that notes what it
# was asked. The other client is a process that holds the lock as apt does
# (fcntl), until the test lets it go.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"
repo=$(realpath "$(dirname "$0")/../..")
if [ "$(id -u)" -ne 0 ]; then
  echo "skipped: the script runs apt-get only as root" >&2
  exit 77
fi
for tool in apt-get apt-config perl; do
  command -v "$tool" >/dev/null || { echo "skipped: no $tool here" >&2; exit 77; }
done

scratch="$E2E_DIR/apt"
mkdir -p "$scratch"/{lists/partial,cache/archives/partial,state,sources.d,dpkg,bin}
: >"$scratch/sources.list"
: >"$scratch/dpkg/status"
cat >"$scratch/apt.conf" <<EOF
Dir::State "$scratch/state/";
Dir::State::Lists "$scratch/lists/";
Dir::State::status "$scratch/dpkg/status";
Dir::Cache "$scratch/cache/";
Dir::Etc::SourceList "$scratch/sources.list";
Dir::Etc::SourceParts "$scratch/sources.d/";
EOF
export APT_CONFIG="$scratch/apt.conf" DPKG_ADMINDIR="$scratch/dpkg"
if dpkg-query -W cmake >/dev/null 2>&1; then
  echo "skipped: dpkg-query does not read DPKG_ADMINDIR here" >&2
  exit 77
fi

calls="$scratch/calls"
real_apt_get=$(command -v apt-get)
cat >"$scratch/bin/apt-get" <<EOF
#!/usr/bin/env bash
echo "\$*" >>"$calls"
case " \$* " in *" update "*) exec "$real_apt_get" "\$@" ;; esac
EOF
chmod +x "$scratch/bin/apt-get"
: >"$calls"

# What this test started ends with it, however it ends.
started=()
stop_started() {
  [ ${#started[@]} -eq 0 ] || kill "${started[@]}" 2>/dev/null || true
  e2e_cleanup
}
trap stop_started EXIT

# Holds the lock PATH as apt does until a line is written to PATH.release;
# PATH.held exists once it holds it. Its process id goes to PATH.pid.
hold_lock() {
  local path=$1
  mkfifo "$path.release"
  perl -e 'use Fcntl qw(O_RDWR O_CREAT F_SETLK F_WRLCK SEEK_SET);
    my ($path) = @ARGV;
    sysopen(my $file, $path, O_RDWR | O_CREAT, 0640) or die "$path: $!\n";
    my $lock = pack("s s x![q] q q i x![q]", F_WRLCK, SEEK_SET, 0, 0, 0);
    fcntl($file, F_SETLK, $lock) or die "$path: $!\n";
    open(my $held, ">", "$path.held") or die; close $held;
    open(my $release, "<", "$path.release") or die; <$release>;' "$path" &
  echo $! >"$path.pid"
  started+=($!)
  e2e_wait_file "$path.held"
}
release_lock() { echo >"$1.release"; wait "$(cat "$1.pid")"; }

# Until the log holds the text.
wait_for_text() {
  local deadline=$((SECONDS + E2E_TIMEOUT))
  until grep -qF -- "$2" "$1"; do
    [ $SECONDS -lt $deadline ] || e2e_fail "no \"$2\" after ${E2E_TIMEOUT}s: $(cat "$1")"
    sleep 0.05
  done
}

lists_lock="$scratch/lists/lock"
dpkg_lock="$scratch/dpkg/lock-frontend"
hold_lock "$lists_lock"
hold_lock "$dpkg_lock"
log="$E2E_DIR/deps.log"
PATH="$scratch/bin:$PATH" bash "$repo/scripts/install-deps.sh" build >"$log" 2>&1 &
script=$!
started+=($script)

# Each lock in turn: the script waits for it, names its holder, and asks
# apt-get nothing that needs it until it is let go.
for step in "$lists_lock:update" "$dpkg_lock:install"; do
  lock=${step%:*} command=${step##*:}
  wait_for_text "$log" "Waiting for $lock, which process $(cat "$lock.pid") (perl) holds..."
  ! grep -qw "$command" "$calls" || e2e_fail "apt-get $command ran while $lock was held"
  release_lock "$lock"
done
set +e
wait "$script"
status=$?
set -e
e2e_assert_eq "$status" 0 "status of the script: $(cat "$log")"
e2e_assert_eq "$(grep -c '^Waiting for ' "$log")" 2 "lines that say it waits: $(cat "$log")"
e2e_assert_eq "$(cut -d' ' -f1-6 "$calls")" \
  "update -q
-o DPkg::Lock::Timeout=600 install -y --no-install-recommends cmake" "what apt-get was asked"
echo PASS
