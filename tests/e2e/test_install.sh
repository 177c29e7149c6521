#!/usr/bin/env bash
# `make install` into a scratch root with DESTDIR and PREFIX=/usr, then
# `make uninstall`: the stripped binary, the manual page, the sample lists,
# the licence and the changelog land where a Debian user looks for them, the
# manual page has its sections and the synopsis of every command the program
# lists, the installed program starts and ends,
# and uninstall takes away exactly what install put there.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"
repo=$(realpath "$(dirname "$0")/../..")
# The build folder holds the trainer in bin/, as it is installed.
build=$(dirname "$(dirname "$E2E_BIN")")
root="$E2E_DIR/root"
record="$E2E_DIR/installed-files.txt"
# The build itself is done by ctest's caller; only the install steps run here.
make_here() { make -s -C "$repo" -o build -o deps BUILD_DIR="$build" INSTALL_RECORD="$record" "$@"; }

make_here install DESTDIR="$root" PREFIX=/usr >"$E2E_DIR/install.log" ||
  e2e_fail "make install failed: $(cat "$E2E_DIR/install.log")"

# The binaries: the trainer, and the commands it hands every command line to
# (--version among them).
bin="$root/usr/bin/vocamira"
helper="$root/usr/libexec/vocamira/vocamira-commands"
for program in "$bin" "$helper"; do
  [ -x "$program" ] || e2e_fail "no executable $program"
  # Stripped: no symbol table and no debugging sections.
  sections=$(readelf -SW "$program")
  ! grep -qE '\.symtab|\.debug_' <<<"$sections" || e2e_fail "$program is not stripped"
done
e2e_assert_eq "$("$bin" --version | head -n 1)" "Vocamira 2.0" "installed --version"

# The licence and the changelog, where Debian keeps them.
doc="$root/usr/share/doc/vocamira"
cmp -s "$repo/packaging/debian/copyright" "$doc/copyright" || e2e_fail "no copyright file in $doc"
e2e_assert_eq "$(zcat "$doc/changelog.gz")" "$(cat "$repo/packaging/debian/changelog")" "installed changelog"

# The manual page, compressed as Debian keeps them, with every section a user
# looks for.
page="$root/usr/share/man/man1/vocamira.1.gz"
gzip -t "$page" || e2e_fail "$page is not a gzip file"
# grep reads to the end (no -q): zcat must not meet a closed pipe, which
# pipefail would count as a failure.
zcat "$page" | grep '^\.TH VOCAMIRA 1 ' >/dev/null || e2e_fail "the page is not vocamira in section 1"
if command -v man >/dev/null; then
  text=$(MANWIDTH=80 man --warnings -l "$page" 2>"$E2E_DIR/man.err")
  [ ! -s "$E2E_DIR/man.err" ] || e2e_fail "man warns: $(cat "$E2E_DIR/man.err")"
  for heading in SYNOPSIS OPTIONS SCREENS "ESC AND CTRL-C" "ACCENTED LETTERS" "WORD-LIST FILES" PRINTER.DTA \
    ENVIRONMENT EXAMPLES "EXIT STATUS" FILES AUTHORS "REPORTING BUGS" COPYRIGHT "SEE ALSO"; do
    grep -q "^$heading" <<<"$text" || e2e_fail "the manual page has no $heading section"
  done
  # Each command's synopsis is the one the program's help lists for it.
  synopsis=$(MANWIDTH=200 man -l "$page" 2>/dev/null | sed -n '/^SYNOPSIS/,/^DESCRIPTION/p' |
    sed -E 's/^ +//; s/ +/ /g')
  # A command's synopsis may run over several lines of the help: joined here.
  commands=$("$bin" --help | sed -n '/^Commands:/,/^[^ C]/p' |
    awk '/^  [a-z]/ { if (line != "") print line; line = substr($0, 3); next }
      /^       +\[/ { sub(/^ +/, " "); line = line $0; next } END { if (line != "") print line }')
  [ -n "$commands" ] || e2e_fail "the program's help lists no command"
  while IFS= read -r command; do
    grep -qxF "vocamira $command" <<<"$synopsis" ||
      e2e_fail "the manual page's synopsis lacks \"vocamira $command\""
  done <<<"$commands"
  for word in VOCAMIRA_PRINTER NO_COLOR "lp -o raw" "Alt-F1" ".spn" "--quiet"; do
    grep -qF -- "$word" <<<"$text" || e2e_fail "the manual page does not mention $word"
  done
  see_also=$(sed -n '/^SEE ALSO/,/^[A-Z]/p' <<<"$text")
  for page in "lp(1)" "iconv(1)"; do
    grep -qF -- "$page" <<<"$see_also" || e2e_fail "SEE ALSO names no $page: $see_also"
  done
  # The version and licence lines of COPYRIGHT are those --version prints.
  copyright=$(sed -n '/^COPYRIGHT/,/^SEE ALSO/p' <<<"$text" | tr -s ' \n' ' ')
  for line in "There is NO WARRANTY, to the extent permitted by law." "The Vocamira developers"; do
    grep -qF -- "$line" <<<"$("$bin" --version)" || e2e_fail "--version lacks: $line"
    grep -qF -- "$line" <<<"$copyright" || e2e_fail "COPYRIGHT lacks: $line"
  done
fi

# The sample lists: every one of examples/, byte for byte.
examples="$root/usr/share/vocamira/examples"
count=0
for list in "$repo"/examples/*; do
  [ -f "$list" ] || continue
  cmp -s "$list" "$examples/$(basename "$list")" || e2e_fail "$(basename "$list") not installed as it is"
  count=$((count + 1))
done
[ "$count" -gt 0 ] || e2e_fail "examples/ holds no sample list to install"
e2e_assert_eq "$(find "$examples" -type f | wc -l)" "$count" "number of installed sample lists"

# The record names exactly the files under the scratch root.
e2e_assert_eq "$(find "$root" -type f | sort)" "$(sort "$record")" "files recorded by install"

# The first steps the manual page and the README give: the sample lists
# copied into a folder of one's own, every one of them usable there, and the
# installed program starts in it.
E2E_WORK="$E2E_DIR/vocabulary"
cp -r "$examples" "$E2E_WORK"
(cd "$E2E_WORK" && "$bin" check >"$E2E_DIR/check.out") || e2e_fail "check of the copies: $(cat "$E2E_DIR/check.out")"
E2E_BIN="$bin"
e2e_start
e2e_wait_whole_screen title
e2e_assert_at 7 23 "Vocamira 2.0"
e2e_keys Escape
e2e_assert_eq "$(e2e_wait_ended)" 0 "exit status of the installed program"

# Uninstall leaves no file behind, and no folder of the program's own.
make_here uninstall >"$E2E_DIR/uninstall.log" || e2e_fail "make uninstall failed"
e2e_assert_eq "$(find "$root" -type f)" "" "files left after uninstall"
for dir in share/vocamira share/doc/vocamira libexec/vocamira; do
  [ ! -e "$root/usr/$dir" ] || e2e_fail "$dir left after uninstall"
done
[ -d "$root/usr/share/doc" ] || e2e_fail "uninstall removed the shared folder usr/share/doc"
[ -d "$root/usr/bin" ] || e2e_fail "uninstall removed the shared folder usr/bin"
[ -d "$root/usr/libexec" ] || e2e_fail "uninstall removed the shared folder usr/libexec"
[ ! -e "$record" ] || e2e_fail "the install record outlived the uninstall"
# A second uninstall has nothing to remove and says so.
if make_here uninstall >/dev/null 2>"$E2E_DIR/again.err"; then
  e2e_fail "a second uninstall claims success"
fi
grep -q "Nothing to uninstall" "$E2E_DIR/again.err" || e2e_fail "no message: $(cat "$E2E_DIR/again.err")"
echo "install and uninstall: ok"
