#include "wordlists/new_file_name.h"

#include "platform/failure.h"
#include "screen/key_waits.h"
#include "wordlists/file_question.h"

namespace vocamira {
namespace {

void DrawNameQuestion(App& app) {
  Screen& screen = app.screen;
  screen.Colors(role::kQuestionScreen);
  screen.Clear();
  screen.PrintLineAt(3, 24,
                     "Don't type the  " + app.state.language.LanguageExtension + "  extension.");
  app.state.navigation.FileTask = FileTaskKind::Make;
  app.state.navigation.FileQuestionActive = 1;
  screen.DrawShadowBox(8, 12, 10, 70);
  ShowDirectoryHint(screen);
  screen.BoxColors();
  screen.PrintAt(10, 14, "What do you want this file to be called? ");
}

enum class Confirmation { Yes, No, Leave };

Confirmation Confirm(Screen& screen, const std::string& fileName) {
  screen.Colors(role::kMenuScreen);
  screen.Clear();
  screen.DrawShadowBox(7, 14, 12, 68);
  screen.HideCursor();
  screen.PrintAt(9, 19, "The new file will be called   " + fileName);
  screen.PrintLineAt(12, 33, "Is that O.K.?");
  screen.Colors(role::kQuestionScreen);
  screen.PrintAt(24, 20, " Press <Enter> for yes or <N> for no. ");
  switch (ChooseFromMenu(screen, "\r\x1bNn")) {
    case keys::kEnter:
      return Confirmation::Yes;
    case keys::kEsc:
      return Confirmation::Leave;
    default:
      return Confirmation::No;
  }
}

}  // namespace

Next AskNewFileName(App& app) {
  NavigationState& navigation = app.state.navigation;
  DrawNameQuestion(app);
  switch (ReadFileName(app, 10, 55, ControlKeys::EndTheField)) {
    case NameField::Restart:
      return {AskNewFileName};
    case NameField::Leave:
      return app.to.fileManagementMenu;
    case NameField::Accepted:
      break;
  }
  navigation.FileQuestionActive = 0;
  navigation.FileName = navigation.FileNameField + app.state.language.LanguageExtension;

  switch (Confirm(app.screen, navigation.FileName)) {
    case Confirmation::No:
      return {AskNewFileName};
    case Confirmation::Leave:
      return app.to.fileManagementMenu;
    case Confirmation::Yes:
      break;
  }

  // The name is tested without creating anything: only the list itself is
  // ever made, and only after the user has agreed to it. A name whose entry
  // could never become a list (a dangling link, a directory) is no clash to
  // settle: E could not erase it.
  if (!FileSystem::IsUsableName(navigation.FileName)) Fail(failure::kBadFileName);
  app.files.MustBeFileOrFree(navigation.FileName);
  if (app.files.Exists(navigation.FileName)) Fail(failure::kFileExists, {CreateNewList});
  return {CreateNewList};
}

Next CreateNewList(App& app) {
  app.files.CreateListFile(app.state.navigation.FileName);
  return app.to.entryScreen;
}

}  // namespace vocamira
