#pragma once

#include "history/store.h"

namespace vocamira::history {

// Makes every summary row (the lists, the tests' tallies, the pairs, the
// days) from the answers already in the store, for the step from version 2
// inside its transaction: the answers are replayed in the order they were
// recorded by the rules each answer follows as it is recorded
// (history/summaries.h), so the rows are those that recording the same
// answers makes. The replay is done in memory and the rows written at the
// end, so a store of a million answers is stepped up in seconds.
void ReplayAnswers(Store& store);

}  // namespace vocamira::history
