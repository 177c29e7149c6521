#pragma once

#include <functional>
#include <string>

#include "printing/printer_port.h"
#include "screen/screen.h"
#include "shell/next.h"
#include "shell/shared_state.h"
#include "testing/random.h"
#include "wordlists/file_system.h"

namespace vocamira {

// Everything a screen works with.
struct App {
  App(Terminal& terminal, bool colorDisplay) : screen(terminal, colorDisplay) {
    state.ColorDisplay = colorDisplay ? 1 : 0;
  }

  SharedState state;
  Screen screen;
  FileSystem files;
  PrinterPort printer;
  Random random;
  // Whole seconds since local midnight; tests replace it.
  std::function<long()> secondsSinceMidnight;
  // The exit status once the screens have ended.
  int exitStatus = 0;
  // A line for standard error once the terminal is given back; empty when
  // there is nothing to say.
  std::string closingNote;
};

}  // namespace vocamira
