#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/app.h"
#include "screen/name_field.h"

namespace vocamira {

// What the file questions work with: the screen, the folder their listing
// reads, the language whose lists they ask for, and the flags they keep up
// to date for the error recovery.
struct FileQuestionContext {
  Screen& screen;
  FileSystem& files;
  const LanguageState& language;
  NavigationState& navigation;
};

inline FileQuestionContext FileQuestionContextOf(App& app) {
  return {app.screen, app.files, app.state.language, app.state.navigation};
}

// The file-management tasks that ask for a list by name.
enum class FileMember { LookAt, Edit, AddTo, Print };

// Called each time a file question is drawn, right after its extension line
// (the print task sends the printer set-up there).
using QuestionDrawn = std::function<void()>;

// Asks for a list of the current language: the typed name (without the
// extension) on Enter; nothing when the user left for the file-management
// menu.
std::optional<std::string> FileQuestion(const FileQuestionContext& context, FileMember member,
                                        const QuestionDrawn& eachDrawing = {});

enum class ChooserResult { ListChosen, NothingChosen, ProgramEnds };

// The test's file chooser: loads `list` (the TestList) and starts the
// counts of `test` for it. ProgramEnds on Esc (the caller ends the program
// without clearing the screen).
ChooserResult ChooseTestFile(const FileQuestionContext& context, WordList& list, TestState& test);

// The F1 listing of the current language's lists; returns on Esc. With no
// list of the language it fails with the file-not-found code.
void ShowDirectory(Screen& screen, FileSystem& files, const LanguageState& language);
// The "Press  <F1>  to see the directory." hint on row 24.
void ShowDirectoryHint(Screen& screen);

// How the typing of a name at a file question ended.
enum class NameField { Accepted, Restart, Leave };

// Reads a name into `typed`, echoed from (row, column): Enter accepts it; a
// ninth character or F1 (after the listing) restarts the question; Esc,
// Backspace on an empty name and, unless `controlKeys` types them, the other
// keys below the blank leave it.
NameField ReadFileName(const FileQuestionContext& context, std::string& typed, int row, int column,
                       ControlKeys controlKeys);

}  // namespace vocamira
