#!/usr/bin/env bash
# Choose a printer type in the printer menu, then print a sample list to a
# file named by VOCAMIRA_PRINTER; the choice lasts to the next run, and
# without VOCAMIRA_PRINTER the job goes to the spooler without a word on the
# screen. A spooler that never answers is stopped when the program ends,
# which then says so on standard error.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"
here=$(dirname "$(realpath "$0")")
cp "$here/../../examples/reisen.grm" "$E2E_WORK/"

# The printed list of a word-list file for a printer type, as bytes.
expected_document() {
  perl -e '
    my ($file, $type) = @ARGV;
    open my $in, "<:raw", $file or die;
    local $/; my @items = split /,/, <$in>;
    my %fold = map { chr($_->[0]) => $_->[1] } (
      [129,"u"],[130,"e"],[131,"a"],[132,"a"],[133,"a"],[135,"c"],[136,"e"],[138,"e"],
      [139,"i"],[140,"i"],[141,"i"],[147,"o"],[148,"o"],[149,"o"],[150,"u"],[151,"u"],
      [160,"a"],[161,"i"],[162,"o"],[163,"u"],[164,"n"],[168," "],[225,"B"]);
    my $name = $file; $name =~ s{.*/}{};
    my $out = $type < 4 ? "\e6\r\n" : $type == 4 ? "\e(10U\r\n" : "";
    $out .= (" " x 25) . "Vocabulary List for  $name\r\n" . (" " x 23) . ("=" x 34) . "\r\n";
    $out .= "\r\n" x 3;
    while (@items >= 2) {
      my ($english, $foreign) = splice @items, 0, 2;
      $foreign =~ s/(.)/exists $fold{$1} ? $fold{$1} : $1/ges if $type == 3;
      my $dots = 40 - length $english;
      $out .= $english . ("." x ($dots > 0 ? $dots : 0)) . $foreign . "\r\n";
    }
    $out .= $type < 4 ? "\r\n" x 6 : $type == 4 ? "\f\r\n" : "";
    print $out;
  ' "$1" "$2"
}

print_reisen() {
  e2e_keys 2
  e2e_wait_whole_screen file_menu
  e2e_keys 4
  e2e_wait_whole_screen print_question
  e2e_type reisen
  e2e_keys Enter
  e2e_wait_whole_screen file_menu
}


# First run: "another type of printer" stores 3, whose printers get plain letters.
printer="$E2E_DIR/printer.out"
e2e_start --env VOCAMIRA_PRINTER="$printer"
e2e_to_main_menu
e2e_keys 3
e2e_wait_whole_screen printer_menu
e2e_keys 4
e2e_wait_whole_screen main_menu
e2e_assert_eq "$(od -An -c "$E2E_WORK/PRINTER.DTA" | tr -s ' ')" " 3 \r \n" "PRINTER.DTA"
print_reisen
cmp <(expected_document "$E2E_WORK/reisen.grm" 3) "$printer" ||
  e2e_fail "the printed list differs from the expected bytes"
grep -q $'StraBe\r' "$printer" || e2e_fail "the foreign text is folded"
e2e_quit_from_file_menu
e2e_stop

# Second run: the type comes from PRINTER.DTA, and the job is appended.
e2e_start --env VOCAMIRA_PRINTER="$printer"
e2e_to_main_menu
print_reisen
cmp <(expected_document "$E2E_WORK/reisen.grm" 3; expected_document "$E2E_WORK/reisen.grm" 3) \
  "$printer" || e2e_fail "the second printout differs"
e2e_quit_from_file_menu
e2e_stop

# Third run: the laser printer, and no VOCAMIRA_PRINTER: the spooler gets the
# job; what it says stays off the screen.
mkdir -p "$E2E_DIR/bin"
cat >"$E2E_DIR/bin/lp" <<LP
#!/bin/sh
echo "\$*" >"$E2E_DIR/lp.args"
cat >"$E2E_DIR/lp.job"
echo "request id is office-1 (1 file(s))"
echo "lp: spooler chatter" >&2
LP
chmod +x "$E2E_DIR/bin/lp"
PATH="$E2E_DIR/bin:$PATH" e2e_start
e2e_to_main_menu
e2e_keys 3
e2e_wait_whole_screen printer_menu
e2e_keys 3
e2e_wait_whole_screen main_menu
print_reisen
e2e_wait_file "$E2E_DIR/lp.job"
cmp <(expected_document "$E2E_WORK/reisen.grm" 4) "$E2E_DIR/lp.job" ||
  e2e_fail "the spooled job differs from the expected bytes"
e2e_assert_eq "$(cat "$E2E_DIR/lp.args")" "-t Vocamira: reisen.grm -o raw" "spooler arguments"
if grep -qE "request id|chatter" <<<"$(e2e_screen)"; then e2e_fail "the spooler wrote on the screen"; fi
e2e_quit_from_file_menu
e2e_stop

# Fourth run: a spooler that never ends. The print question sends the set-up
# line and is left with Esc; at the end the program hands it over, gives the
# spooler its few seconds, stops it with its helper, restores the terminal and
# says so.
cat >"$E2E_DIR/bin/lp" <<LP
#!/bin/sh
sleep 100000 &
echo \$\$ \$! >"$E2E_DIR/lp.pids"
wait
LP
PATH="$E2E_DIR/bin:$PATH" e2e_start --stderr "$E2E_DIR/stderr"
e2e_to_main_menu
e2e_keys 2
e2e_wait_whole_screen file_menu
e2e_keys 4
e2e_wait_whole_screen print_question
e2e_keys Escape
e2e_wait_whole_screen file_menu
e2e_quit_from_file_menu
e2e_assert_terminal_restored
e2e_assert_eq "$(cat "$E2E_DIR/stderr")" \
  "vocamira: the print spooler (lp) did not answer within 5 seconds and was stopped; the last print job may not have been printed." \
  "the note on standard error"
for pid in $(cat "$E2E_DIR/lp.pids"); do
  e2e_killed_and_gone "$pid" || e2e_fail "spooler process $pid was not stopped"
done
echo PASS
