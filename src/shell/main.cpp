// The program's entry: arguments, the real terminal, and an ending that
// always gives the terminal back.

#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <exception>
#include <string_view>

#include "shell/app.h"
#include "shell/program.h"
#include "tty/ncurses_terminal.h"
#include "tty/signals.h"

namespace {

constexpr const char* kVersion = "Vocamira 2.0";

constexpr const char* kUsage = "Usage: vocamira [--help | --version]\n";

constexpr const char* kHelp =
    "Usage: vocamira [--help | --version]\n"
    "\n"
    "A full-screen vocabulary trainer: English against French, German, Italian\n"
    "or Spanish. It works on the word lists (*.frn, *.grm, *.ita, *.spn) of the\n"
    "current directory and keeps the printer type in PRINTER.DTA there.\n"
    "It needs a terminal of at least 80 columns by 25 rows.\n"
    "\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n";

long SecondsSinceMidnight() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_hour * 3600L + local.tm_min * 60L + local.tm_sec;
}

// Returns the exit status, or -1 when the arguments ask for the trainer.
int HandleArguments(int argc, char** argv) {
  if (argc == 1) return -1;
  std::string_view argument = argv[1];
  if (argc == 2 && argument == "--help") {
    std::fputs(kHelp, stdout);
    return 0;
  }
  if (argc == 2 && argument == "--version") {
    std::printf("%s\n", kVersion);
    return 0;
  }
  std::fprintf(stderr, "vocamira: unexpected argument '%s'\n%s", argv[1], kUsage);
  return 2;
}

int RunTrainer() {
  vocamira::NcursesTerminal terminal;
  vocamira::App app(terminal, terminal.HasColor());
  app.secondsSinceMidnight = SecondsSinceMidnight;
  try {
    int status = vocamira::RunProgram(app);
    terminal.Restore();
    if (!app.closingNote.empty()) std::fprintf(stderr, "%s\n", app.closingNote.c_str());
    return status;
  } catch (const vocamira::EndedBySignal& ended) {
    app.files.CloseAll();
    terminal.Restore();
    vocamira::DieBySignal(ended.signal);
    return 128 + ended.signal;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (int status = HandleArguments(argc, argv); status >= 0) return status;
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    std::fputs("vocamira: standard input and output must be a terminal\n", stderr);
    return 1;
  }
  // The terminal is given back by its destructor before any message below
  // is printed, so the message stays readable on the restored screen.
  try {
    return RunTrainer();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "vocamira: %s\n", error.what());
  } catch (...) {
    std::fputs("vocamira: unexpected internal error\n", stderr);
  }
  return 1;
}
