#pragma once

#include "app/app.h"

namespace vocamira {

// The file-management tasks that ask for a list by name.
enum class FileMember { LookAt, Edit, AddTo, Print };

// Asks for a list of the current language. True on Enter, with FileNameField
// holding the typed name; false when the user left for the file-management
// menu (the caller then returns {FileManagementMenu}). The print member sends
// the printer set-up (StartPrintJob) each time it draws the question.
bool FileQuestion(App& app, FileMember member);

enum class ChooserResult { ListChosen, NothingChosen, ProgramEnds };

// The test's file chooser: loads the TestList. ProgramEnds on Esc (the
// caller ends the program without clearing the screen).
ChooserResult ChooseTestFile(App& app);

// The F1 listing of the current language's lists; returns on Esc. With no
// list of the language it fails with the file-not-found code.
void ShowDirectory(App& app);
// The "Press  <F1>  to see the directory." hint on row 24.
void ShowDirectoryHint(App& app);

// How the typing of a name at a file question ended.
enum class NameField { Accepted, Restart, Leave };

// Reads a name into FileNameField, echoed from (row, column): Enter accepts
// it; a ninth character or F1 (after the listing) restarts the question; Esc,
// Backspace on an empty name and every other key that sorts below a blank
// leave it, unless `takesControlKeys`, which echoes and keeps them.
NameField ReadNameField(App& app, int row, int column, bool takesControlKeys);

}  // namespace vocamira
