#pragma once

#include <string>

#include "app/app.h"
#include "listformat/vocabulary_file.h"

namespace vocamira {

// Loads the list named by FileNameField into the WorkingList and sets
// FileName. False when the loading was abandoned (a key pressed, or a list the
// program cannot use, whose message has been shown; the WorkingList is then
// empty): the caller then returns {FileManagementMenu}. A file that cannot be
// opened fails with its failure code.
bool LoadWorkingList(App& app);

enum class LoadOutcome { Loaded, TooFew, TooMany, Unreadable };

// Loads a list for a test. Loaded: the TestList holds 4 to 200 entries and
// both remaining counts equal its WordCount. Otherwise its message has been
// shown and left with Esc, and the TestList is empty. Unreadable: the file
// ends inside a record, or holds an unclosed quote or an over-long text.
LoadOutcome LoadTestList(App& app, const std::string& typedName);

// The reading check (see ReadingCheck) of a load that takes no keys: the
// screen is shown again, and a pending signal ends the program there as it
// would at the next wait for a key. Always true.
bool AnswerSignals(Screen& screen);

// Tells why a file cannot be used as a word list (too many pairs, damaged)
// and waits for Esc; the caller then goes back to its menu. Other tasks that
// read a list show the same screen.
void ShowListProblem(Screen& screen, const std::string& fileName, ListReadResult result);

}  // namespace vocamira
