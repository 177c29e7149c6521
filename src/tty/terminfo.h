#pragma once

// What the terminal description of the current curses screen tells.

#include <string>

namespace vocamira {

// The bytes that give the terminal of the current curses screen back to the
// shell: plain attributes and colours, cursor shown, keypad mode off, the
// alternate screen left. Prepared while curses runs, for a signal handler
// that can only write() them.
std::string TerminalRestoreSequence();

// Whether the terminal can move its cursor to any cell, which drawing a
// screen of fixed rows and columns needs.
bool CanAddressCursor();

}  // namespace vocamira
