#pragma once

#include <optional>
#include <string>

#include "app/shared_state.h"
#include "screen/screen.h"

namespace vocamira {

// The task pairs are typed for; each names the list on row 2 in its own way.
enum class EntryTask { Make, Edit, Add };

// How the entry screen of a pair starts: with the task's header and the Esc
// hint, or (the edit's replacement of a pair) with the replacement line alone.
enum class EntryStart { Header, Replacement };

// Types one pair for the list `fileName`: the entry screen, its two fields
// and "O.K. to save?". Returns the pair confirmed with Enter, or nothing when
// the user left for the file-management menu (Esc in the English field or at
// the confirmation, or at the too-long message). N at the confirmation and
// Esc in the foreign field type the pair again on the screen with the
// header; a text of more than 32 characters throws the pair away and, after
// its message, starts it again as the screen first started.
std::optional<WordPair> TypePair(Screen& screen, const LanguageState& language, EntryTask task,
                                 const std::string& fileName, EntryStart start);

}  // namespace vocamira
