#pragma once

#include <string>

namespace vocamira {

// The bytes that give the terminal of the current curses screen back to the
// shell: plain attributes and colours, cursor shown, keypad mode off, the
// alternate screen left. Prepared while curses runs, for a signal handler
// that can only write() them.
std::string TerminalRestoreSequence();

}  // namespace vocamira
