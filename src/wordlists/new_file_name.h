#pragma once

#include "app/app.h"

namespace vocamira {

// Asks the name of a new word list, creates it empty and keeps it open, then
// hands over to the entry screen. A name in use goes to the name-clash screen,
// whose "E" goes on with CreateNewList.
Next AskNewFileName(App& app);

// Creates FileName empty (emptying a list of that name) and keeps it open for
// the entry screen.
Next CreateNewList(App& app);

}  // namespace vocamira
