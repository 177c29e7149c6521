#pragma once

#include <optional>

#include "screen/terminal.h"
#include "tty/terminal_display.h"
#include "tty/terminal_keyboard.h"

namespace vocamira {

// The real terminal, as curses sets it up and gives it back: its display
// side (TerminalDisplay: the frames, the too-small message, curses' own
// drawing) and its keyboard side (TerminalKeyboard: the keys, the wait, the
// signals, the window's size, the key log). Every wait for a key and every
// show first takes in a new window size or an ending signal, then draws the
// screen, then reads.
class NcursesTerminal : public Terminal {
 public:
  // Takes over the terminal on standard input and output; throws
  // std::runtime_error when curses cannot work with it.
  NcursesTerminal();
  ~NcursesTerminal() override;
  NcursesTerminal(const NcursesTerminal&) = delete;
  NcursesTerminal& operator=(const NcursesTerminal&) = delete;

  KeyCode WaitKey(const ScreenModel& model) override;
  KeyCode PollKey(const ScreenModel& model) override;
  void Show(const ScreenModel& model) override;
  bool HasColor() const override { return display_->HasColor(); }

  // Gives the terminal back as it was found; safe to call more than once.
  void Restore();

 private:
  bool active_ = false;
  void* screen_ = nullptr;  // curses' SCREEN, kept opaque here
  // Made in this order once curses has started: the display takes curses'
  // colours, then the keyboard its input modes.
  std::optional<TerminalDisplay> display_;
  std::optional<TerminalKeyboard> keyboard_;
};

}  // namespace vocamira
