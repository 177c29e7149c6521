// The program's entry: the command line, the real terminal, and an ending that
// always gives the terminal back.

#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <exception>

#include "app/app.h"
#include "shell/command_table.h"
#include "shell/program.h"
#include "shell/program_arguments.h"
#include "tty/ncurses_terminal.h"
#include "tty/signals.h"

namespace {

long SecondsSinceMidnight() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_hour * 3600L + local.tm_min * 60L + local.tm_sec;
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
  if (auto status = vocamira::HandleCommandLine(argc, argv, vocamira::ProgramCommands())) {
    return *status;
  }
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
