#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "screen/key_code.h"

namespace vocamira {

// One result of curses' get_wch: a function key (KEY_CODE_YES) or a character.
struct CursesInput {
  bool functionKey;
  std::uint32_t value;
};

enum class KeyAction {
  Deliver,  // hand `key` to the program
  Repaint,  // Ctrl-L: draw the whole screen again
  Resize,   // the terminal changed size
};

struct TerminalKey {
  KeyAction action;
  KeyCode key;
  bool operator==(const TerminalKey&) const = default;
};

// Turns curses input into the keys of a PC keyboard. Curses recognises the
// sequences its terminal description knows; what reaches us as a bare Esc
// still needs a look at what follows it: Esc before a function key is Alt
// with that key (terminals that send Alt as a prefix), and Esc before "[" or
// "O" opens a sequence curses did not recognise, which is dropped whole so
// that its letters never reach a menu or a text field.
class KeyDecoder {
 public:
  // The keys completed by one input, in order (none, one or two).
  std::vector<TerminalKey> Feed(CursesInput input);
  // No more input is waiting: a held Esc was a real Esc, and a half-read
  // unknown sequence is dropped.
  std::vector<TerminalKey> Idle();
  bool holding() const { return state_ != State::Ground; }

 private:
  enum class State { Ground, AfterEsc, InCsi, InSs3 };
  std::vector<TerminalKey> FeedGround(CursesInput input);
  State state_ = State::Ground;
};

// The key one curses input stands for on its own, without the Esc rules;
// nothing when the key has no meaning for the program.
std::optional<TerminalKey> TranslateKey(CursesInput input);

}  // namespace vocamira
