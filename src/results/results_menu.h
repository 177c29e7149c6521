#pragma once

#include "app/handovers.h"

namespace vocamira {

// ResultsMenu (app/handovers.h): shows or prints the results of the last test.

// "You have made no mistakes." with "yet..." below; back to the ResultsMenu.
Next ShowNoMistakes(App& app);

// Whether the last test missed any pair, in either direction.
bool AnyPairMissed(const TestState& test, int wordCount);

// "Press  <Enter>  to return to the menu." on row 24, then Enter or Esc.
void WaitToReturnToTheMenu(Screen& screen);

}  // namespace vocamira
