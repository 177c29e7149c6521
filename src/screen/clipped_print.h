#pragma once

#include <string_view>

#include "screen/screen.h"

namespace vocamira {

// Word-list texts can be longer than the test screens allow (a file not made
// by the editor); they are cut at the screen's right edge rather than wrapped
// onto the rows below.
inline void PrintClippedAt(Screen& screen, int row, int column, std::string_view text) {
  screen.MoveTo(row, column);
  screen.model().PrintClipped(text);
}

inline void PrintClippedLineAt(Screen& screen, int row, int column, std::string_view text) {
  PrintClippedAt(screen, row, column, text);
  screen.model().LineEnd();
}

}  // namespace vocamira
