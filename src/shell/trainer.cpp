#include "shell/trainer.h"

#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <exception>
#include <optional>
#include <utility>

#include "app/app.h"
#include "history/recorder.h"
#include "platform/state_files.h"
#include "shell/answer_history.h"
#include "shell/program.h"
#include "tty/ncurses_terminal.h"
#include "tty/signals.h"

namespace vocamira {
namespace {

long SecondsSinceMidnight() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_hour * 3600L + local.tm_min * 60L + local.tm_sec;
}

// What the history could not record, once the terminal is given back.
void SayWhatWasNotRecorded(const std::optional<history::Recorder>& recorder) {
  if (recorder) std::fputs(recorder->ClosingNote().c_str(), stderr);
}

int RunTrainer(Step first, history::Recorder::Preparation prepareHistory) {
  NcursesTerminal terminal;
  App app(terminal, terminal.HasColor());
  app.secondsSinceMidnight = SecondsSinceMidnight;
  std::optional<history::Recorder> recorder;
  if (auto place = history::HistoryPlaceFromEnvironment()) {
    recorder.emplace(*place, CurrentFolder(), nullptr, std::move(prepareHistory));
    app.recordAnswer = RecordInto(*recorder);
  }
  try {
    int status = RunProgram(app, std::move(first));
    terminal.Restore();
    if (!app.closingNote.empty()) std::fprintf(stderr, "%s\n", app.closingNote.c_str());
    SayWhatWasNotRecorded(recorder);
    return status;
  } catch (const EndedBySignal& ended) {
    app.files.CloseAll();
    terminal.Restore();
    SayWhatWasNotRecorded(recorder);
    DieBySignal(ended.signal);
    return 128 + ended.signal;
  }
}

}  // namespace

int StartTrainer(Step first, history::Recorder::Preparation prepareHistory) {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    std::fputs("vocamira: standard input and output must be a terminal\n", stderr);
    return 1;
  }
  // The terminal is given back by its destructor before any message below
  // is printed, so the message stays readable on the restored screen.
  try {
    return RunTrainer(std::move(first), std::move(prepareHistory));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "vocamira: %s\n", error.what());
  } catch (...) {
    std::fputs("vocamira: unexpected internal error\n", stderr);
  }
  return 1;
}

}  // namespace vocamira
