#include "wordlists/new_file_name.h"

#include <optional>

#include "editor/entry_screen.h"
#include "platform/failure.h"
#include "screen/boxed_screen.h"
#include "shell/menus.h"
#include "wordlists/file_question.h"

namespace vocamira {
namespace {

void DrawNameQuestion(App& app) {
  Screen& screen = app.screen;
  QuestionColors(app);
  screen.Clear();
  screen.PrintLineAt(3, 24, "Don't type the  " + app.state.LanguageExtension + "  extension.");
  app.state.FileTask = FileTaskKind::Make;
  app.state.FileQuestionActive = 1;
  screen.DrawShadowBox(8, 12, 10, 70);
  ShowDirectoryHint(app);
  screen.BoxColors();
  screen.PrintAt(10, 14, "What do you want this file to be called? ");
}

// Enter: true; Esc: false; N starts the question again (nullopt).
std::optional<bool> Confirm(App& app) {
  Screen& screen = app.screen;
  MenuColors(app);
  screen.Clear();
  screen.DrawShadowBox(7, 14, 12, 68);
  screen.HideCursor();
  screen.PrintAt(9, 19, "The new file will be called   " + app.state.FileName);
  screen.PrintLineAt(12, 33, "Is that O.K.?");
  QuestionColors(app);
  screen.PrintAt(24, 20, " Press <Enter> for yes or <N> for no. ");
  for (;;) {
    KeyCode key = screen.WaitKey();
    if (key.Is(keys::kEnter)) return true;
    if (key.Is(keys::kEsc)) return false;
    if (key.IsLetter('N')) return std::nullopt;
  }
}

}  // namespace

Next AskNewFileName(App& app) {
  SharedState& state = app.state;
  DrawNameQuestion(app);
  switch (ReadNameField(app, 10, 55, false)) {
    case NameField::Restart:
      return {AskNewFileName};
    case NameField::Leave:
      return {FileManagementMenu};
    case NameField::Accepted:
      break;
  }
  state.FileQuestionActive = 0;
  state.FileName = state.FileNameField + state.LanguageExtension;

  std::optional<bool> confirmed = Confirm(app);
  if (!confirmed) return {AskNewFileName};
  if (!*confirmed) return {FileManagementMenu};

  // The name is tested without creating anything: only the list itself is
  // ever made, and only after the user has agreed to it. A name whose entry
  // could never become a list (a dangling link, a directory) is no clash to
  // settle: E could not erase it.
  if (!FileSystem::IsUsableName(state.FileName)) Fail(failure::kBadFileName);
  app.files.MustBeFileOrFree(state.FileName);
  if (app.files.Exists(state.FileName)) Fail(failure::kFileExists, {CreateNewList});
  return CreateNewList(app);
}

Next CreateNewList(App& app) {
  app.files.CreateListFile(app.state.FileName);
  return {EntryScreen};
}

}  // namespace vocamira
