#include "wordlists/load_lists.h"

namespace vocamira {

bool LoadWorkingList(App&) { return false; }
LoadOutcome LoadTestList(App&, const std::string&) { return LoadOutcome::TooFew; }

}  // namespace vocamira
