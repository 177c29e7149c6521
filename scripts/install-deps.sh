#!/usr/bin/env bash
# Installs the Debian packages of the named sets, when any is missing:
#
#   scripts/install-deps.sh SET...
#
#   build    compiling the program: what make build, run, install and deb need
#            (with the Hunspell dictionaries that the import and its tests read:
#            data, found when the program runs)
#   test     the test tiers of make test (with the build set); nodejs and npm
#            for the oracle tier, which installs its reference with npm
#   clang    clang and its runtime, for the sanitizers and the fuzz targets (and
#            libvterm, the terminal emulator of the frame writer's fuzz target)
#   bench    the benchmarks
#   package  building and checking the Debian package
#   lint     clang-format and clang-tidy (make check-format, make tidy)
#
# The clang runtime package carries clang's major version in its name
# (libclang-rt-14-dev on Debian 12), so it is chosen from the clang that is
# installed, and the same script serves every Debian release.
#
# As root it runs apt-get, waiting for another apt or dpkg to finish (saying
# once that it waits); otherwise it prints the apt-get line to run and fails.
set -euo pipefail

declare -A sets=(
  [build]="cmake make g++ libncurses-dev libpugixml-dev libutf8proc-dev libsqlite3-dev
           libhunspell-dev hunspell-en-us hunspell-de-de hunspell-fr hunspell-es hunspell-it"
  [test]="libgtest-dev libgmock-dev libvterm-dev tmux perl e2fsprogs strace sqlite3 file dpkg-dev lintian
          cups cups-client cups-filters poppler-utils libfaketime nodejs npm"
  [clang]="clang libvterm-dev"
  [bench]="libbenchmark-dev valgrind dialog whiptail python3"
  [package]="dpkg-dev file lintian"
  [lint]="clang-format clang-tidy"
)

usage() {
  echo "usage: $0 SET... (sets: ${!sets[*]})" >&2
  exit 2
}

is_installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'ok installed' || is_provided "$1"
}

# Whether an installed package provides the name: NodeSource's nodejs
# provides npm (and conflicts with Debian's), so asking apt for npm there
# would only fail.
is_provided() {
  dpkg-query -W -f='${Status}\t${Provides}\n' 2>/dev/null |
    awk -F'\t' -v name="$1" '$1 ~ /ok installed/ {
      count = split($2, provided, / *, */)
      for (i = 1; i <= count; i++) { sub(/ .*/, "", provided[i]); if (provided[i] == name) found = 1 }
    } END { exit !found }'
}

# clang's major version: from the installed clang, else from the package
# that the `clang` package would bring in.
clang_major() {
  if command -v clang >/dev/null; then
    local version
    version=$(clang -dumpversion)
    echo "${version%%.*}"
  else
    apt-cache depends clang 2>/dev/null | sed -n 's/^ *Depends: clang-\([0-9][0-9]*\)$/\1/p' | head -n 1
  fi
}

missing_of() {
  local package
  for package in "$@"; do
    is_installed "$package" || echo "$package"
  done
}

# The locks apt takes, where apt's configuration puts them: the package
# lists' (apt-get update) and, for an install, dpkg's frontend lock and the
# downloaded archives'.
apt_lock() {
  local lists status archives
  eval "$(apt-config shell lists Dir::State::Lists/d status Dir::State::status/f \
    archives Dir::Cache::Archives/d)"
  case "$1" in
    lists) echo "${lists}lock" ;;
    install) echo "$(dirname "$status")/lock-frontend"; echo "${archives}lock" ;;
  esac
}

# Waits until no other process holds the locks, one after the other, and
# says once for each that was held whom it waits for. apt and dpkg take
# fcntl(2) record locks, which flock(1) neither sees nor waits on; perl
# (perl-base is Essential, so every Debian has it) waits on them with
# F_SETLKW. The lock is let go at once: apt-get must take it itself. Ten
# minutes, as DPkg::Lock::Timeout below.
wait_for_locks() {
  perl -e '
    use strict;
    $| = 1;
    use Fcntl qw(O_RDWR F_SETLK F_SETLKW F_GETLK F_WRLCK SEEK_SET);
    # struct flock as the 64-bit Linux ABIs lay it out (amd64, arm64, ...).
    my $layout = "s s x![q] q q i x![q]";
    my $path;
    $SIG{ALRM} = sub { print STDERR "Gave up: $path is still held after 10 minutes.\n"; exit 1 };
    alarm 600;
    for my $each (@ARGV) {
      $path = $each;
      # No file yet: no one holds it.
      sysopen(my $file, $path, O_RDWR) or next;
      my $lock = pack($layout, F_WRLCK, SEEK_SET, 0, 0, 0);
      next if fcntl($file, F_SETLK, $lock);
      my $holder = $lock;
      fcntl($file, F_GETLK, $holder) or die "$path: $!\n";
      my $pid = (unpack($layout, $holder))[4];
      my $name = "";
      if (open(my $comm, "<", "/proc/$pid/comm")) { chomp($name = <$comm> // ""); $name = " ($name)" }
      print "Waiting for $path, which process $pid$name holds...\n" if $pid > 0;
      fcntl($file, F_SETLKW, $lock) or die "$path: $!\n";
    }' "$@"
}

# apt-get update, once the lists' lock is free. Another client may take the
# lock between the wait and apt-get's own try, and apt-get update does not
# wait for it (DPkg::Lock::Timeout is dpkg's lock alone): then apt-get fails
# at once with "Could not get lock", and the wait begins again.
apt_update() {
  local lock log status
  lock=$(apt_lock lists)
  log=$(mktemp)
  while :; do
    wait_for_locks "$lock"
    status=0
    { apt-get update -q 2>&1 >&3 3>&- | tee "$log" >&2; } 3>&1 || status=$?
    if [ $status -eq 0 ] || ! grep -qF "Could not get lock $lock" "$log"; then
      rm -f "$log"
      return $status
    fi
  done
}

apt_install() {
  export DEBIAN_FRONTEND=noninteractive
  echo "Installing: $*"
  local -a locks
  apt_update
  mapfile -t locks < <(apt_lock install)
  wait_for_locks "${locks[@]}"
  # Should another client take dpkg's lock meanwhile, apt-get waits for it.
  apt-get -o DPkg::Lock::Timeout=600 install -y --no-install-recommends "$@"
}

refuse() {
  echo "Vocamira needs these Debian packages: $*" >&2
  echo "Install them as root with:" >&2
  echo "  apt-get update && apt-get install -y --no-install-recommends $*" >&2
  exit 1
}

# The runtime that goes with the installed clang (or with the one the clang
# package would bring in); nothing when neither is known.
clang_runtime() {
  local major
  major=$(clang_major)
  [ -z "$major" ] || echo "libclang-rt-$major-dev"
}

[ $# -gt 0 ] || usage
wanted=()
with_clang=0
for set in "$@"; do
  [ -n "${sets[$set]+x}" ] || usage
  # shellcheck disable=SC2206  # the lists are words
  wanted+=(${sets[$set]})
  [ "$set" != clang ] || with_clang=1
done
[ $with_clang = 0 ] || wanted+=($(clang_runtime))

mapfile -t missing < <(missing_of "${wanted[@]}")
[ ${#missing[@]} -gt 0 ] || exit 0
[ "$(id -u)" -eq 0 ] || refuse "${missing[@]}"
apt_install "${missing[@]}"

# Without clang before, its runtime can be named only now.
if [ $with_clang = 1 ]; then
  runtime=$(clang_runtime)
  is_installed "$runtime" || apt_install "$runtime"
fi
