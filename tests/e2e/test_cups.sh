#!/usr/bin/env bash
# Printing through a real print spooler: a CUPS scheduler of the test's own
# (configuration, spool, logs and socket in a temporary folder; the machine's
# spooler, its port and /etc/cups are never touched) with two queues whose
# devices are files:
# - "text", the scheduler's default, whose filters turn text into PDF (as for
#   a driverless printer): with "another type of printer" (3) the word list
#   and the test results arrive as text, and the PDF shows their words with
#   every accented letter, of the English and of the French texts;
# - "raw", chosen with LPDEST: with the Epson printer (2) the file holds the
#   exact bytes of each job.
# Each job carries its title. Skipped (77) where the packages are missing.
source "$(dirname "$0")/lib.sh"
here=$(dirname "$(realpath "$0")")

# --- What the test needs -----------------------------------------------------
export PATH="$PATH:/usr/sbin:/sbin"
missing=()
for tool in cupsd lpadmin lpstat lp pdfinfo perl; do
  command -v "$tool" >/dev/null || missing+=("$tool")
done
for filter in texttopdf pdftopdf gziptoany; do
  [ -x "/usr/lib/cups/filter/$filter" ] || missing+=("the CUPS filter $filter")
done
perl -MCompress::Zlib -e 1 2>/dev/null || missing+=("perl's Compress::Zlib")
if [ ${#missing[@]} -gt 0 ]; then
  echo "SKIP: needs cups, cups-client, cups-filters, poppler-utils and perl (missing: ${missing[*]})"
  exit 77
fi

e2e_init "$1"

# --- A private scheduler -------------------------------------------------------
# Filters run as the user lp when the scheduler runs as root, so its folder
# must be open to lp; the test's own folder is not.
CUPS_DIR=$(mktemp -d "${TMPDIR:-/tmp}/vocamira-cups.XXXXXX")
chmod 755 "$CUPS_DIR"
mkdir -p "$CUPS_DIR"/{root,spool/tmp,cache,state,log,client,out}
chmod 777 "$CUPS_DIR/out"
if [ "$(id -u)" = 0 ]; then
  run_as="User lp
Group lp
SystemGroup root"
else
  run_as="User $(id -un)
Group $(id -gn)
SystemGroup $(id -gn)"
fi
cat >"$CUPS_DIR/cups-files.conf" <<EOF
FileDevice Yes
ServerRoot $CUPS_DIR/root
RequestRoot $CUPS_DIR/spool
TempDir $CUPS_DIR/spool/tmp
CacheDir $CUPS_DIR/cache
StateDir $CUPS_DIR/state
ErrorLog $CUPS_DIR/log/error_log
AccessLog $CUPS_DIR/log/access_log
PageLog $CUPS_DIR/log/page_log
Printcap $CUPS_DIR/printcap
$run_as
EOF
cat >"$CUPS_DIR/cupsd.conf" <<EOF
Listen $CUPS_DIR/cups.sock
Browsing No
WebInterface No
LogLevel debug
PageLogFormat %j %{job-name}
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF

# The test's commands and the program's lp talk to this scheduler only, and
# read no client settings but the (empty) ones of its folder.
export CUPS_SERVER="$CUPS_DIR/cups.sock" CUPS_SERVERROOT="$CUPS_DIR/client"

CUPSD_PID=""
stop_cupsd() {
  if [ -n "$CUPSD_PID" ] && kill -0 "$CUPSD_PID" 2>/dev/null; then
    kill -TERM "$CUPSD_PID"
    local deadline=$((SECONDS + 10))
    while kill -0 "$CUPSD_PID" 2>/dev/null && [ $SECONDS -lt $deadline ]; do sleep 0.05; done
    kill -KILL "$CUPSD_PID" 2>/dev/null || true
    wait "$CUPSD_PID" 2>/dev/null || true
  fi
  rm -rf "$CUPS_DIR"
}
trap 'stop_cupsd; e2e_cleanup' EXIT

cups_fail() {
  echo "--- scheduler log (last lines) ---" >&2
  tail -n 40 "$CUPS_DIR/log/error_log" >&2 2>/dev/null || true
  echo "--- page log ---" >&2
  cat "$CUPS_DIR/log/page_log" >&2 2>/dev/null || true
  e2e_fail "$*"
}

# The trap stops the scheduler; should the test itself be killed (a timeout),
# the scheduler gets SIGTERM from the kernel as its parent dies.
launch=(cupsd -f -c "$CUPS_DIR/cupsd.conf" -s "$CUPS_DIR/cups-files.conf")
if command -v setpriv >/dev/null; then launch=(setpriv --pdeathsig TERM "${launch[@]}"); fi
"${launch[@]}" >"$CUPS_DIR/log/cupsd.out" 2>&1 &
CUPSD_PID=$!
deadline=$((SECONDS + 30))
until lpstat -r 2>/dev/null | grep -q "is running"; do
  kill -0 "$CUPSD_PID" 2>/dev/null || { cat "$CUPS_DIR/log/cupsd.out" >&2; cups_fail "cupsd did not start"; }
  [ $SECONDS -lt $deadline ] || cups_fail "cupsd did not answer within 30 s"
  sleep 0.1
done

# A small PDF printer: the scheduler's filters make PDF of the text and the
# device takes the PDF as it is. The raw printer passes the bytes on through
# a filter that copies them (a queue without any filter writes nothing to a
# file device).
ppd() {
  cat <<EOF
*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "VOCTEST.PPD"
*Manufacturer: "Vocamira test"
*Product: "($1)"
*ModelName: "$1"
*ShortNickName: "$1"
*NickName: "$1"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*FileSystem: False
*cupsFilter: "$2"
*OpenUI *PageSize/Page Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: A4
*PageSize A4/A4: ""
*CloseUI: *PageSize
*DefaultPageRegion: A4
*PageRegion A4/A4: ""
*DefaultImageableArea: A4
*ImageableArea A4/A4: "18 36 577 806"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595 842"
EOF
}
ppd "PDF printer" "application/vnd.cups-pdf 0 -" >"$CUPS_DIR/text.ppd"
ppd "Raw printer" "application/vnd.cups-raw 0 gziptoany" >"$CUPS_DIR/raw.ppd"
OUT="$CUPS_DIR/out"
{
  lpadmin -p text -v "file:$OUT/text.pdf" -P "$CUPS_DIR/text.ppd" -E &&
    lpadmin -p raw -v "file:$OUT/raw.prn" -P "$CUPS_DIR/raw.ppd" -E &&
    lpadmin -d text
} 2>"$CUPS_DIR/log/lpadmin.err" || { cat "$CUPS_DIR/log/lpadmin.err" >&2; cups_fail "lpadmin failed"; }

# Waits until the scheduler has completed `count` jobs in all, then until
# their page log lines are written; a job that stops or is cancelled fails.
wait_jobs_completed() {
  local count=$1 deadline=$((SECONDS + 60)) done
  for (( ; ; )); do
    done=$(lpstat -W completed -o 2>/dev/null | grep -c . || true)
    [ "$done" -lt "$count" ] || break
    [ $SECONDS -lt $deadline ] || cups_fail "only $done of $count jobs completed within 60 s: $(lpstat -W all -l -o 2>&1)"
    sleep 0.1
  done
  [ "$done" -eq "$count" ] || cups_fail "$done jobs completed, expected $count: $(lpstat -W completed -o)"
  e2e_wait_lines "$CUPS_DIR/log/page_log" "$count"
}

# The title of job N, from the scheduler's page log.
job_title() { sed -n "s/^$1 //p" "$CUPS_DIR/log/page_log" | head -n 1; }

# --- The list and the screens on the way ----------------------------------------
# café.frn (code page 437): accents on both sides.
printf 'the coffee,le caf\x82,the party,la f\x88te,na\x8bve,na\x8bf,the pupil,l'"'"'\x82l\x8ave,' \
  >"$E2E_WORK/café.frn"

# Title -> French -> main menu.
to_main_menu() {
  e2e_wait_whole_screen title
  e2e_keys Enter
  e2e_wait_whole_screen language
  e2e_keys 1
  e2e_wait_whole_screen main_menu
}

print_list() {
  e2e_keys 2
  e2e_wait_whole_screen file_menu
  e2e_keys 4
  e2e_wait_whole_screen print_question_french
  e2e_type café
  e2e_keys Enter
  e2e_wait_whole_screen file_menu
  e2e_keys Escape
  e2e_wait_whole_screen main_menu
}

# A typed test from English to French with every answer wrong, then the
# results printed from the test menu.
print_results() {
  e2e_keys 1
  e2e_wait_whole_screen answer_checking
  e2e_keys 2
  e2e_wait_whole_screen test_chooser_french
  e2e_type café
  e2e_keys Enter
  e2e_wait_whole_screen test_type
  e2e_keys 2
  e2e_wait_whole_screen direction_french
  e2e_keys 2
  local left
  for left in "There are  3  more" "There are  2  more" "There is 1 more" \
    "You have completed all the English to French translations."; do
    e2e_wait_for "Type your answer:"
    e2e_type x
    e2e_keys Enter
    e2e_wait_for "$left"
    [[ $left == You* ]] || e2e_keys Enter
  done
  e2e_keys Escape
  e2e_wait_whole_screen direction_french
  e2e_keys Escape
  e2e_wait_whole_screen test_menu
  e2e_keys 2
  e2e_wait_whole_screen results_menu
  e2e_keys 2
  e2e_wait_whole_screen test_menu
  e2e_keys Escape
  e2e_wait_whole_screen main_menu
}


# The text lines of the text queue's PDF.
pdf_lines() { perl "$here/pdf_text.pl" <"$OUT/text.pdf"; }

check_text_job() {
  local job=$1 title=$2 expected=$3 what=$4
  pdfinfo "$OUT/text.pdf" >/dev/null 2>&1 || cups_fail "$what: the text queue's output is no PDF"
  [ "$(pdf_lines)" = "$expected" ] || {
    diff <(printf '%s\n' "$expected") <(pdf_lines) >&2 || true
    cups_fail "$what: the PDF does not show the words"
  }
  [ "$(job_title "$job")" = "$title" ] || cups_fail "$what: job $job is not titled \"$title\""
}

check_raw_job() {
  local job=$1 title=$2 what=$3 expected=$4
  cmp "$expected" "$OUT/raw.prn" || cups_fail "$what: the raw queue's file differs from the job's bytes"
  [ "$(job_title "$job")" = "$title" ] || cups_fail "$what: job $job is not titled \"$title\""
}

dots() { printf '%*s' "$1" '' | tr ' ' .; }

# --- Another type of printer (3): text jobs to the default queue -----------------
printf '3\r\n' >"$E2E_WORK/PRINTER.DTA"
e2e_start --env CUPS_SERVER="$CUPS_SERVER" --env CUPS_SERVERROOT="$CUPS_SERVERROOT"
to_main_menu
print_list
wait_jobs_completed 1
# The text job is UTF-8, so the foreign texts keep their accents as the
# English ones do; only a device's byte stream folds them for this type.
check_text_job 1 "Vocamira: café.frn" "Vocabulary List for  café.frn
==================================
the coffee$(dots 30)le café
the party$(dots 31)la fête
naïve$(dots 35)naïf
the pupil$(dots 31)l'élève" "the word list as text"
print_results
wait_jobs_completed 2
check_text_job 2 "Vocamira: test results" "TEST RESULTS
The following vocabulary was missed:
the coffee$(dots 29)le café
the party$(dots 30)la fête
naïve$(dots 34)naïf
the pupil$(dots 30)l'élève" "the test results as text"
e2e_quit_from_main_menu
e2e_stop

# --- The Epson printer (2): raw jobs to the queue LPDEST names ---------------------
printf '2\r\n' >"$E2E_WORK/PRINTER.DTA"
e2e_start --env CUPS_SERVER="$CUPS_SERVER" --env CUPS_SERVERROOT="$CUPS_SERVERROOT" \
  --env LPDEST=raw
to_main_menu
print_list
wait_jobs_completed 3
crlf=$'\r\n'
{
  printf '\x1b6\r\n%25sVocabulary List for  caf\x82.frn\r\n%23s' '' ''
  printf '=%.0s' {1..34}
  printf '\r\n\r\n\r\n\r\n'
  printf 'the coffee%s' "$(dots 30)"
  printf 'le caf\x82\r\nthe party%s' "$(dots 31)"
  printf 'la f\x88te\r\nna\x8bve%s' "$(dots 35)"
  printf 'na\x8bf\r\nthe pupil%s' "$(dots 31)"
  printf "l'\x82l\x8ave\r\n"
  printf '%s' "$crlf$crlf$crlf$crlf$crlf$crlf"
} >"$E2E_DIR/list.prn"
check_raw_job 3 "Vocamira: café.frn" "the word list raw" "$E2E_DIR/list.prn"
print_results
wait_jobs_completed 4
{
  printf '\x1b6\r\n%33sTEST RESULTS\r\n\r\nThe following vocabulary was missed:\r\n\r\n' ''
  printf 'the coffee%s' "$(dots 29)"
  printf 'le caf\x82\r\nthe party%s' "$(dots 30)"
  printf 'la f\x88te\r\nna\x8bve%s' "$(dots 34)"
  printf 'na\x8bf\r\nthe pupil%s' "$(dots 30)"
  printf "l'\x82l\x8ave\r\n"
  printf '%s' "$crlf$crlf$crlf$crlf$crlf$crlf"
} >"$E2E_DIR/results.prn"
check_raw_job 4 "Vocamira: test results" "the test results raw" "$E2E_DIR/results.prn"
e2e_quit_from_main_menu
e2e_stop

# Every job went to the private scheduler's queues and nowhere else.
e2e_assert_eq "$(lpstat -W completed -o | awk '{print $1}' | sort | tr '\n' ' ')" \
  "raw-3 raw-4 text-1 text-2 " "the completed jobs"
echo PASS
