#include "wordlists/new_file_name.h"

#include "screen/key_waits.h"
#include "wordlists/load_lists.h"

namespace vocamira {
namespace {

void DrawNameQuestion(const FileQuestionContext& context) {
  Screen& screen = context.screen;
  screen.Colors(role::kQuestionScreen);
  screen.Clear();
  screen.PrintLineAt(3, 24,
                     "Don't type the  " + context.language.LanguageExtension + "  extension.");
  context.navigation.FileTask = FileTaskKind::Make;
  context.navigation.FileQuestionActive = true;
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

std::optional<std::string> ReadNewFileName(const FileQuestionContext& context) {
  std::string typed;
  for (;;) {
    DrawNameQuestion(context);
    switch (ReadFileName(context, typed, 10, 55, ControlKeys::EndTheField)) {
      case NameField::Restart:
        continue;
      case NameField::Leave:
        return std::nullopt;
      case NameField::Accepted:
        break;
    }
    std::string fileName = AnsweredFileName(context.navigation, typed, context.language);
    switch (Confirm(context.screen, fileName)) {
      case Confirmation::No:
        continue;
      case Confirmation::Leave:
        return std::nullopt;
      case Confirmation::Yes:
        return fileName;
    }
  }
}

}  // namespace vocamira
