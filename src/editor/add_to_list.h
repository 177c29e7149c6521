#pragma once

#include <optional>
#include <string>

#include "app/app.h"

namespace vocamira {

// Adds pairs to the end of a word list.
Next AddToWordList(App& app);

// The pairs already in a list, read as the loaders read them, so that the
// list is kept within the capacity of a list; a list already past it counts
// as one more than full. A file that is no readable list gets the loaders'
// message, and nothing is returned: nothing is then added.
std::optional<int> PairsInList(Screen& screen, FileSystem& files, const std::string& fileName);

}  // namespace vocamira
