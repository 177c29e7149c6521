#pragma once

#include "app/next.h"
#include "history/recorder.h"

namespace vocamira {

// The full-screen trainer on the real terminal, as `vocamira` alone starts it
// at the title screen and `vocamira practice` at its own first step: the
// start-up (RunProgram), then the screens from `first`. Standard input and
// output must be a terminal (else a line on standard error, status 1). Every
// judged answer goes to the history. The terminal is always given back
// before anything is written to standard error; a signal that ends the
// trainer ends the program by that signal. Returns the exit status.
// `prepareHistory` is done before the history's store is first opened, at
// the first answer: in the trainer's own executable, loading SQLite
// (history/sqlite_on_demand.h); empty where SQLite is linked.
int StartTrainer(Step first, history::Recorder::Preparation prepareHistory = nullptr);

}  // namespace vocamira
