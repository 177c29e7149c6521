#pragma once

#include <string>

#include "shell/app.h"

namespace vocamira {

// Loads the list named by FileNameField into the WorkingList and sets
// FileName. False when the loading was abandoned (a key pressed, or a list the
// program cannot use, whose message has been shown): the caller then returns
// {FileManagementMenu}.
bool LoadWorkingList(App& app);

enum class LoadOutcome { Loaded, TooFew, TooMany, Unreadable };

// Loads a list for a test. Loaded: the TestList holds 4 to 200 entries and
// both remaining counts equal its WordCount. Otherwise its message has been
// shown and the TestList is empty.
LoadOutcome LoadTestList(App& app, const std::string& typedName);

}  // namespace vocamira
