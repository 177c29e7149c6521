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
# As root it runs apt-get, waiting for another apt or dpkg to finish; otherwise
# it prints the apt-get line to run and fails.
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

apt_install() {
  export DEBIAN_FRONTEND=noninteractive
  local wait=(-o DPkg::Lock::Timeout=600)
  echo "Installing: $*"
  apt-get "${wait[@]}" update -q
  apt-get "${wait[@]}" install -y --no-install-recommends "$@"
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
