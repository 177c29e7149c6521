#pragma once

#include <optional>
#include <string>
#include <vector>

#include "screen/key_code.h"
#include "tty/key_sequences.h"

namespace vocamira {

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

// Turns curses input into the keys of a PC keyboard, in the order they were
// typed. A pure state machine: it reads nothing and knows no time; the
// terminal feeds it each curses input and calls Idle once no more input has
// come for a moment.
//
// Curses has recognised the sequences of the terminal's description and
// passes everything else byte by byte. On those bytes the decoder applies
// the table of known sequences (tty/key_sequences.h):
// - An Esc followed by bytes that form a known sequence is that key; a known
//   sequence for a key the program has no use for (Ctrl-Up, say) is dropped
//   whole, so its letters never reach a menu or a text field.
// - Bytes that form no known sequence are the keys they are: Esc, then each
//   of the bytes after it (Esc O e u v r e is Esc, O, e, u, v, r, e), so
//   keys typed ahead of a screen are taken in order by the screens that
//   follow. Only the longest run that still starts a known sequence is
//   held; an Esc inside it begins a new one.
// - Esc followed by F1 to F12 is Alt with that key (terminals that send Alt
//   as an Esc prefix); before any other key it is Esc and then that key.
// - Idle: whatever is held is a prefix of no sequence that will come, so it
//   is delivered as its keys (a lone Esc is Esc).
class KeyDecoder {
 public:
  // The keys completed by one input, in order.
  std::vector<TerminalKey> Feed(CursesInput input);
  // No more input is waiting: what is held is delivered as its keys.
  std::vector<TerminalKey> Idle();
  // Something is held that Idle would deliver.
  bool holding() const { return !sequence_.empty() || afterEsc_; }
  // Part of a sequence after its Esc is held: the rest may be on its way
  // (curses has already waited for what follows a lone Esc).
  bool inSequence() const { return sequence_.size() > 1; }

 private:
  void Scan(CursesInput input, std::vector<TerminalKey>& out);
  void Release(std::vector<TerminalKey>& out);
  void Resolve(CursesInput input, std::vector<TerminalKey>& out);

  std::string sequence_;   // an Esc and the bytes after it that start a known sequence
  bool afterEsc_ = false;  // an Esc that is not a sequence's, waiting for the next key
};

// The key one curses input stands for on its own, without the Esc rules;
// nothing when the key has no meaning for the program.
std::optional<TerminalKey> TranslateKey(CursesInput input);

}  // namespace vocamira
