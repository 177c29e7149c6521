#pragma once

#include <cstdio>
#include <deque>
#include <vector>

#include "screen/key_code.h"
#include "tty/key_decoder.h"
#include "tty/terminal_display.h"

namespace vocamira {

// The keyboard side of the real terminal: curses' input modes, the keys read
// through curses and the KeyDecoder, the wait in poll() on the keyboard and
// the signal pipe (so an idle program uses no time), the window's new size,
// and the key log. What it reads can change the display (a repaint key, a
// resize, curses' own drawing after a suspend), so it is handed the display.
//
// When the environment variable VOCAMIRA_KEYLOG names a file, every key
// handed to the program is appended to it as one line of decimal bytes
// ("13" for Enter, "0 59" for F1), which lets tests see what a key became;
// a key dropped because the window is too small is logged as "dropped 50".
class TerminalKeyboard {
 public:
  // Made once curses has started; sets its input modes.
  explicit TerminalKeyboard(TerminalDisplay& display);
  ~TerminalKeyboard();
  TerminalKeyboard(const TerminalKeyboard&) = delete;
  TerminalKeyboard& operator=(const TerminalKeyboard&) = delete;

  // A new window size is taken in (and the display repainted); an ending
  // signal throws EndedBySignal.
  void ThrowIfSignalled();
  // Reads until a key for the program is there; nothing at once if `block`
  // is false and no key is waiting.
  KeyCode ReadKey(bool block);
  // Closes the key log; safe to call more than once.
  void CloseLog();

 private:
  void SetUpInput();
  void Take(const std::vector<TerminalKey>& keys);
  // Waits for input or a signal, at most `timeoutMs` (-1: for ever); false
  // when the time ran out.
  bool WaitForInput(int timeoutMs);
  void ApplyResize();
  KeyCode Deliver();
  void LogKey(const char* prefix, const KeyCode& key);

  TerminalDisplay& display_;
  KeyDecoder decoder_;
  std::deque<KeyCode> keys_;
  std::FILE* keyLog_ = nullptr;
};

}  // namespace vocamira
