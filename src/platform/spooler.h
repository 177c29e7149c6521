#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace vocamira {

// The system's print spooler, `lp`, and how a job is handed to it.
//
// - The spooler is the first executable file called lp in an absolute entry
//   of PATH (the system's default path when PATH is unset). Empty, "." and
//   other relative entries are skipped: they name the lists folder, and a
//   file called lp there must never be run.
// - It is run with `posix_spawn` in a session of its own, so it never reads or
//   writes the terminal (no password prompt over the screen, no Ctrl-C from
//   the keyboard). The job is its standard input, an anonymous memory file, so
//   a spooler that stops early cannot break a pipe; its output and errors go
//   to /dev/null; no other file of the program reaches it. It inherits the
//   environment, so PRINTER, LPDEST and CUPS_SERVER choose the queue and the
//   server as they do for any program.
// - Every job has a title (`lp -t`). A raw job goes with `-o raw`: the
//   spooler passes the bytes to the printer unchanged. A text job goes with
//   `-o document-format=text/plain`: the spooler's own filters lay it out for
//   whatever printer the queue has.
// - The wait for it is bounded. A spooler still running when the bound has
//   passed is killed with everything it started (its session's process
//   group), so a job reported as not printed cannot print later and nothing
//   of it outlives the program.

enum class SpoolFormat {
  Raw,   // bytes for the printer, unchanged
  Text,  // plain UTF-8 text, laid out by the spooler
};

struct SpoolJob {
  std::string title;  // UTF-8
  SpoolFormat format = SpoolFormat::Raw;
};

enum class SpoolOutcome {
  Accepted,   // the spooler took the job (exit status 0)
  NoSpooler,  // there is no spooler to run, or it could not be started
  Refused,    // it exited with another status or was killed by a signal
  NoAnswer,   // it was still running when the bound had passed
};

// How long a job's hand-over may take; a local spooler needs milliseconds.
inline constexpr std::chrono::milliseconds kSpoolerWaitBound{5000};

// The spooler's path as described above; empty when the machine has none.
std::string FindSpooler();

// Hands `document` to the spooler as one job and waits, at most `waitBound`,
// for it to accept.
SpoolOutcome SubmitJob(std::string_view document, const SpoolJob& job,
                       std::chrono::milliseconds waitBound = kSpoolerWaitBound);

}  // namespace vocamira
