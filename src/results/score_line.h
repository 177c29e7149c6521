#pragma once

#include "app/app.h"

namespace vocamira {

// Clears the screen and writes the score of the last test on row 2; does
// nothing when no list has been loaded (`wordCount` 0).
void ShowScoreLine(Screen& screen, const TestState& test, int wordCount);

}  // namespace vocamira
