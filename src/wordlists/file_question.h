#pragma once

#include "shell/app.h"

namespace vocamira {

// The file-management tasks that ask for a list by name.
enum class FileMember { LookAt, Edit, AddTo, Print };

// Asks for a list of the current language. True on Enter, with FileNameField
// holding the typed name; false when the user left for the file-management
// menu (the caller then returns {FileManagementMenu}).
bool FileQuestion(App& app, FileMember member);

enum class ChooserResult { ListChosen, NothingChosen, ProgramEnds };

// The test's file chooser: loads the TestList. ProgramEnds on Esc.
ChooserResult ChooseTestFile(App& app);

// The F1 listing of the current language's lists.
void ShowDirectory(App& app);
// The "Press  <F1>  to see the directory." hint on row 24.
void ShowDirectoryHint(App& app);

}  // namespace vocamira
