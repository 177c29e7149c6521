#pragma once

#include <optional>
#include <string>

#include "app/shared_state.h"
#include "editor/entry_screen.h"
#include "platform/file_system.h"
#include "screen/screen.h"

namespace vocamira {

// Takes typed pairs for the list `fileName`, the open list file, which
// holds `pairs` pairs: each confirmed pair is written to the end of the file,
// on disk before the next is typed, while the list has room for it. Returns
// when the user leaves (or the list is full or gone: its screen has been
// shown); the caller goes on at the file-management menu.
void AppendTypedPairs(Screen& screen, FileSystem& files, const LanguageState& language,
                      EntryTask task, const std::string& fileName, int pairs);

// The pairs already in a list, read as the loaders read them, so that the
// list is kept within the capacity of a list; a list already past it counts
// as one more than full. A file that is no readable list gets the loaders'
// message, and nothing is returned: nothing is then added.
std::optional<int> PairsInList(Screen& screen, FileSystem& files, const std::string& fileName);

}  // namespace vocamira
