#pragma once

#include <functional>
#include <string>

#include "app/answer_recorder.h"
#include "app/destinations.h"
#include "app/next.h"
#include "app/random.h"
#include "app/shared_state.h"
#include "platform/file_system.h"
#include "platform/printer_port.h"
#include "screen/screen.h"

namespace vocamira {

// Everything a screen works with: the services (the screen, whose display
// kind picks every colour, the files, the printer, the random generator,
// the clock, the history's recorder, the screens of the parts above) and the
// state that crosses tasks. A helper takes the service or the part of the
// state it uses, not the App.
struct App {
  App(Terminal& terminal, bool colorDisplay) : screen(terminal, colorDisplay) {}

  SharedState state;
  Screen screen;
  FileSystem files;
  PrinterPort printer;
  Random random;
  // The screens of the parts above; shell/ fills them in (ConnectScreens).
  Destinations to;
  // Whole seconds since local midnight; tests replace it.
  std::function<long()> secondsSinceMidnight;
  // Where each judged answer goes; the shell fills it in at start-up.
  AnswerRecorder recordAnswer;
  // The exit status once the screens have ended.
  int exitStatus = 0;
  // A line for standard error once the terminal is given back; empty when
  // there is nothing to say.
  std::string closingNote;
};

}  // namespace vocamira
