#!/usr/bin/env bash
# The import, export and check commands of the real binary: no terminal
# needed, pipes, a failing standard output, the exit statuses.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
e2e_init "$1"
out="$E2E_DIR/out" err="$E2E_DIR/err"
cd "$E2E_WORK"
cp "$here/../../examples/maison.frn" .

run() {
  set +e
  "$E2E_BIN" "$@" >"$out" 2>"$err" </dev/null
  status=$?
  set -e
}

run --help
e2e_assert_eq "$status" 0 "--help status"
grep -q '^  export LIST \[-o FILE\] \[--format csv|tsv|kvtml\] \[-q\]$' "$out" || e2e_fail "--help lists no export"
grep -q '^  import FILE ' "$out" || e2e_fail "--help lists no import"
grep -q '^  check \[LIST...\] \[-q\]$' "$out" || e2e_fail "--help lists no check"
cp "$out" "$E2E_DIR/program-help"

# Each command's usage line is the one the program's help lists for it, and
# -h is --help for the command as for the program.
for command in export import check; do
  for option in --help -h; do
    run "$command" "$option"
    e2e_assert_eq "$status" 0 "$command $option status"
    e2e_assert_eq "$(cat "$err")" "" "$command $option error output"
    # Both may run over several lines; compared as one.
    listed=$(awk -v c="$command" '$0 ~ "^  " c " " { on = 1; printf "%s", substr($0, 3); next }
      on && /^       +\[/ { sub(/^ +/, " "); printf "%s", $0; next } on { exit }' "$E2E_DIR/program-help")
    usage=$(awk 'NF == 0 { exit } NR == 1 { printf "%s", $0; next } { sub(/^ +/, " "); printf "%s", $0 }' "$out")
    e2e_assert_eq "$usage" "Usage: vocamira $listed" "$command $option usage line"
  done
done

# A usage error of a command has the form of the program's own: the message,
# the usage lines the command's help begins with, and where to get help.
while IFS='|' read -r command args message; do
  run "$command" --help
  usage=$(sed '/^$/,$d' "$out")
  run "$command" $args
  e2e_assert_eq "$status" 2 "$command $args status"
  e2e_assert_eq "$(cat "$err")" "vocamira $command: $message
$usage
Try 'vocamira $command --help' for more information." "$command $args usage error"
done <<'EOF'
import|--colour x.csv|unknown option '--colour'
history|--f|option '--f' is ambiguous: --format, --force
export|maison.frn -o|option '-o' needs an argument
check|-x|unknown option '-x'
import||no file given: name the file to import ("-": standard input)
export||no list given: name the list to export (food.frn, or food)
EOF

# Through a pipe and back: the same bytes.
set +e
"$E2E_BIN" export maison.frn --format kvtml </dev/null | "$E2E_BIN" import - -o copy.frn >"$out" 2>"$err"
status=$?
set -e
e2e_assert_eq "$status" 0 "import from a pipe"
e2e_assert_eq "$(cat "$out")" "wrote copy.frn (20 pairs)" "import's report"
cmp -s maison.frn copy.frn || e2e_fail "the list through the pipe differs"

# A standard output that cannot be written is a failure, not a success.
set +e
"$E2E_BIN" export maison.frn >/dev/full 2>"$err" </dev/null
status=$?
set -e
e2e_assert_eq "$status" 3 "export to a full standard output"
e2e_assert_eq "$(cat "$err")" "vocamira export: standard output: No space left on device" "its message"

printf 'English,French\nthe heart,le c\xc5\x93ur\n' >heart.csv
run import heart.csv
# A changed letter is a note: the lists were written with every pair.
e2e_assert_eq "$status" 0 "import with a change"
e2e_assert_eq "$(cat "$err")" 'heart.csv:2: "le cœur" written as "le coeur"' "the change"
run import heart.csv
e2e_assert_eq "$status" 3 "import over an existing list"
[ "$(head -c 9 heart.frn)" = "the heart" ] || e2e_fail "heart.frn changed"
# For scripts: nothing on either stream when all went well.
run import --quiet --force heart.csv
e2e_assert_eq "$status" 0 "quiet import"
e2e_assert_eq "$(cat "$out" "$err")" "" "what a quiet import says"

printf 'a,b,"c,d,' >broken.grm
run check
e2e_assert_eq "$status" 1 "check with a damaged list"
grep -qx 'broken.grm: damaged at offset 4: a text in it has no closing quote (")' "$out" ||
  e2e_fail "check did not tell the damage: $(cat "$out")"
run check maison copy.frn
e2e_assert_eq "$status" 0 "check of usable lists"
e2e_assert_eq "$(cat "$out")" $'maison.frn: 20 pairs\ncopy.frn: 20 pairs' "check's report"
run check -q maison copy.frn
e2e_assert_eq "$status" 0 "quiet check of usable lists"
e2e_assert_eq "$(cat "$out" "$err")" "" "what a quiet check of usable lists says"

# The README's table with more columns than the two sides, and one that
# names two languages but no English.
printf 'id,english,german,english_alternatives,german audio\nv0001,Hello.,Hallo.,Hi.,hallo.mp3\n' >course.csv
run import course.csv
e2e_assert_eq "$status" 0 "import by the header's names"
e2e_assert_eq "$(cat "$out")" "wrote course.grm (1 pair)" "its report"
[ "$(cat course.grm)" = "Hello.,Hallo.," ] || e2e_fail "course.grm holds $(cat course.grm)"
printf 'chapt,sec,keywords,ger,span\n1,1,greeting,Hallo,hola\n' >reise.csv
run import reise.csv --language spanish
e2e_assert_eq "$status" 3 "import of a table without English"
[ ! -e reise.spn ] || e2e_fail "reise.spn was written"

# Names with control characters are shown, never sent to the terminal.
hostile=$'\e]0;owned\a\e[2J.csv'
run import "$hostile"
e2e_assert_eq "$status" 3 "import of a missing hostile name"
e2e_assert_eq "$(cat "$err")" 'vocamira import: ?]0;owned??[2J.csv: No such file or directory' \
  "the hostile name shown"
run check $'\e[2Jx.frn'
e2e_assert_eq "$status" 2 "check of a hostile name"
e2e_assert_eq "$(head -n 1 "$err")" \
  'vocamira check: "?[2Jx.frn" is no list name: a list name has 1 to 8 letters, digits or signs before .frn, .grm, .ita or .spn' \
  "check's hostile name"

run export
e2e_assert_eq "$status" 2 "export without a list"
run exports maison.frn
e2e_assert_eq "$status" 2 "a word that is no command"
echo PASS
