#pragma once

#include "app/app.h"
#include "screen/name_field.h"

namespace vocamira {

// The file-management tasks that ask for a list by name.
enum class FileMember { LookAt, Edit, AddTo, Print };

// Called each time a file question is drawn, right after its extension line
// (the print task sends the printer set-up there).
using QuestionDrawn = void (*)(App& app);

// Asks for a list of the current language. True on Enter, with FileNameField
// holding the typed name; false when the user left for the file-management
// menu (the caller then returns {FileManagementMenu}).
bool FileQuestion(App& app, FileMember member, QuestionDrawn eachDrawing = nullptr);

enum class ChooserResult { ListChosen, NothingChosen, ProgramEnds };

// The test's file chooser: loads the TestList. ProgramEnds on Esc (the
// caller ends the program without clearing the screen).
ChooserResult ChooseTestFile(App& app);

// The F1 listing of the current language's lists; returns on Esc. With no
// list of the language it fails with the file-not-found code.
void ShowDirectory(Screen& screen, FileSystem& files, const LanguageState& language);
// The "Press  <F1>  to see the directory." hint on row 24.
void ShowDirectoryHint(Screen& screen);

// How the typing of a name at a file question ended.
enum class NameField { Accepted, Restart, Leave };

// Reads a name into FileNameField, echoed from (row, column): Enter accepts
// it; a ninth character or F1 (after the listing) restarts the question; Esc,
// Backspace on an empty name and, unless `controlKeys` types them, the other
// keys below the blank leave it.
NameField ReadFileName(App& app, int row, int column, ControlKeys controlKeys);

}  // namespace vocamira
