#pragma once

#include "app/app.h"

namespace vocamira {

// Shows or prints the results of the last test; the test branch reaches it
// as app.to.resultsMenu.
Next ResultsMenu(App& app);

// "You have made no mistakes." with "yet..." below; back to the ResultsMenu.
Next ShowNoMistakes(App& app);

// Whether the last test missed any pair, in either direction.
bool AnyPairMissed(const TestState& test, int wordCount);

// "Press  <Enter>  to return to the menu." on row 24, then Enter or Esc.
void WaitToReturnToTheMenu(Screen& screen);

}  // namespace vocamira
