#include "wordlists/look_at_list.h"

#include <string>

#include "screen/key_waits.h"
#include "screen/leader_line.h"
#include "wordlists/file_question.h"
#include "wordlists/load_lists.h"

namespace vocamira {
namespace {

constexpr int kPageLength = 16;
constexpr int kForeignColumn = 40;
constexpr int kEnglishColumn = 6;

void DrawPage(Screen& screen, const std::string& fileName) {
  screen.Colors(role::kMenuScreen);
  screen.Clear();
  screen.DrawShadowBox(3, 21, 4, 76);
  screen.Colors(role::kQuestionScreen);
  screen.PrintAt(2, 25, "You are looking at " + fileName);
  screen.BoxColors();
  screen.HideCursor();
  screen.MoveTo(4, 1);
}

}  // namespace

Next LookAtList(App& app) {
  std::optional<ChosenList> chosen = AskAndLoadList(FileQuestionContextOf(app), FileMember::LookAt);
  if (!chosen) return app.to.fileManagementMenu;

  Screen& screen = app.screen;
  DrawPage(screen, chosen->fileName);
  int shown = 0;
  for (const WordPair& pair : chosen->list.pairs()) {
    PrintLeaderLine(screen, kEnglishColumn, pair.english, kForeignColumn, pair.foreign);
    if (++shown % kPageLength != 0) continue;
    screen.Colors(role::kQuestionScreen);
    screen.PrintAt(24, 21, "Press <Enter> to see more vocabulary.");
    if (WaitEnterOrEsc(screen) == EnterOrEsc::Esc) return app.to.fileManagementMenu;
    DrawPage(screen, chosen->fileName);
  }
  screen.Colors(role::kQuestionScreen);
  screen.PrintAt(24, 18, "Press <Enter> to return to the main menu.");
  WaitEnterOrEsc(screen);
  return app.to.fileManagementMenu;
}

}  // namespace vocamira
