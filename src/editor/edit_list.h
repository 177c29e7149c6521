#pragma once

#include "app/app.h"

namespace vocamira {

// Edits a word list pair by pair: the file question, the loading, then the
// review.
Next EditWordList(App& app);

// Shows the next loaded pair to keep, delete, change or finish at; past the
// last pair, the edited list is written.
Next EditEntryScreen(App& app);

// The entry screen for the pair that replaces the one under review.
Next ReplacementScreen(App& app);

// The confirmed replacement takes the reviewed pair's place.
Next AcceptReplacement(App& app);

// Writes the kept pairs and every pair not yet reviewed back over the list.
Next WriteEditedList(App& app);

}  // namespace vocamira
