#pragma once

// What the terminal description of the current curses screen tells.

#include <string>

#include "tty/frame_writer.h"

namespace vocamira {

// The bytes that give the terminal of the current curses screen back to the
// shell: plain attributes and colours, cursor shown, keypad mode off, the
// alternate screen left. Prepared while curses runs, for a signal handler
// that can only write() them.
std::string TerminalRestoreSequence();

// Whether the terminal can move its cursor to any cell, which drawing a
// screen of fixed rows and columns needs.
bool CanAddressCursor();

// The sequences frames are written with, for a terminal shown with `colors`
// colours (0, 8 or 16).
TerminalSequences CurrentTerminalSequences(int colors);

}  // namespace vocamira
