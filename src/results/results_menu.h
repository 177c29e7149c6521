#pragma once

#include "app/app.h"

namespace vocamira {

// Shows or prints the results of the last test.
Next ResultsMenu(App& app);

// "You have made no mistakes." with "yet..." below; back to the ResultsMenu.
Next ShowNoMistakes(App& app);

// Whether the last test missed any pair, in either direction.
bool AnyPairMissed(const SharedState& state);

// "Press  <Enter>  to return to the menu." on row 24, then either key leads
// back to the ResultsMenu.
Next ReturnToResultsMenu(App& app);

}  // namespace vocamira
