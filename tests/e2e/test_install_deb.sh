#!/usr/bin/env bash
# The Debian package: built with cpack from the tested build, it is named
# vocamira_2.0_<arch>.deb, passes lintian without an error or a warning
# (the licence, the changelog and the hardened binary among its checks),
# depends on the packages that hold the libraries the
# binary really links (the ncurses runtime among them, all installed here, so
# `apt-get install ./vocamira_*.deb` needs nothing from the network), and
# installs with dpkg into a scratch root, where the program runs, and removes
# cleanly again.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"
# The build folder holds the trainer in bin/, as it is installed.
build=$(dirname "$(dirname "$E2E_BIN")")
repo=$(realpath "$(dirname "$0")/../..")
pkg="$E2E_DIR/pkg"
root="$E2E_DIR/root"

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$pkg" >"$E2E_DIR/cpack.log" 2>&1 ||
  e2e_fail "cpack failed: $(cat "$E2E_DIR/cpack.log")"
arch=$(dpkg --print-architecture)
deb="$pkg/vocamira_2.0_$arch.deb"
[ -f "$deb" ] || e2e_fail "no $deb; cpack made: $(ls "$pkg")"

field() { dpkg-deb -f "$deb" "$1"; }
e2e_assert_eq "$(field Package)" vocamira "Package"
e2e_assert_eq "$(field Version)" 2.0 "Version"
e2e_assert_eq "$(field Architecture)" "$arch" "Architecture"
e2e_assert_eq "$(field Maintainer)" "The Vocamira developers <maintainers@vocamira.invalid>" "Maintainer"
# grep reads to the end (no -q), so the writer never meets a closed pipe, which
# pipefail would count as a failure.
field Description | grep 'vocabulary trainer' >/dev/null || e2e_fail "no Description"

# Debian's own check, as `make deb` runs it: no error and no warning.
bash "$repo/scripts/check-package.sh" "$deb" >"$E2E_DIR/lintian.log" 2>&1 ||
  e2e_fail "lintian: $(cat "$E2E_DIR/lintian.log")"

# Every library the two binaries link comes from a package that Depends names.
depends=$(field Depends)
names=$(sed 's/([^)]*)//g; s/[,|]/\n/g' <<<"$depends" | tr -d ' ' | sed '/^$/d')
# dpkg knows a library by one of its names: as ldd shows it, as its link
# target, or (on a merged /usr) without the /usr in front.
owner_of() {
  local path real found
  real=$(realpath "$1")
  for path in "$1" "$real" "${real#/usr}" "/usr$real"; do
    if found=$(dpkg -S "$path" 2>/dev/null); then
      head -n 1 <<<"$found" | cut -d: -f1
      return 0
    fi
  done
  e2e_fail "no package holds $1"
}
owners=$(ldd "$E2E_BIN" "$build/libexec/vocamira/vocamira-commands" | awk '$3 ~ /^\// { print $3 }' | while read -r lib; do owner_of "$lib"; done |
  sort -u)
[ -n "$owners" ] || e2e_fail "found no library packages for $E2E_BIN"
for owner in $owners; do
  grep -qxF "$owner" <<<"$names" || e2e_fail "Depends lacks $owner: $depends"
done
grep -qxF libncursesw6 <<<"$names" || e2e_fail "Depends lacks libncursesw6: $depends"
for name in $names; do
  dpkg-query -W -f='${Status}' "$name" 2>/dev/null | grep -q 'ok installed' ||
    e2e_fail "dependency $name is not installed on this machine"
done

# Install into a scratch root with its own package database. The libraries
# are the host's, which the scratch database does not know of.
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
rootdpkg() { dpkg --root="$root" --log="$E2E_DIR/dpkg.log" "$@"; }
rootdpkg --force-depends -i "$deb" >"$E2E_DIR/dpkg.out" 2>&1 ||
  e2e_fail "dpkg -i failed: $(cat "$E2E_DIR/dpkg.out")"
rootdpkg -s vocamira | grep '^Status: install ok installed' >/dev/null || e2e_fail "not installed"

expected=$(
  echo /usr/bin/vocamira
  echo /usr/libexec/vocamira/vocamira-commands
  echo /usr/share/man/man1/vocamira.1.gz
  echo /usr/share/doc/vocamira/copyright
  echo /usr/share/doc/vocamira/changelog.gz
  for list in "$repo"/examples/*; do
    echo "/usr/share/vocamira/examples/$(basename "$list")"
  done | sort
)
files=$(rootdpkg -L vocamira | while read -r f; do [ -d "$root$f" ] || echo "$f"; done | sort)
e2e_assert_eq "$files" "$(sort <<<"$expected")" "files of the package"

bin="$root/usr/bin/vocamira"
e2e_assert_eq "$("$bin" --version | head -n 1)" "Vocamira 2.0" "--version of the packaged binary"
if command -v man >/dev/null; then
  MANWIDTH=80 man -l "$root/usr/share/man/man1/vocamira.1.gz" 2>&1 | grep '^EXIT STATUS' >/dev/null ||
    e2e_fail "the packaged manual page does not render"
fi
cp "$root"/usr/share/vocamira/examples/* "$E2E_WORK"/
E2E_BIN="$bin"
e2e_start
e2e_wait_whole_screen title
e2e_keys Escape
e2e_assert_eq "$(e2e_wait_ended)" 0 "exit status of the packaged program"

rootdpkg -r vocamira >"$E2E_DIR/dpkg.out" 2>&1 || e2e_fail "dpkg -r failed: $(cat "$E2E_DIR/dpkg.out")"
e2e_assert_eq "$(find "$root" -path "$root/var" -prune -o -type f -print)" "" "files left after dpkg -r"
echo "Debian package: ok"
