#include "wordlists/look_at_list.h"

#include <string>

#include "screen/boxed_screen.h"
#include "shell/menus.h"
#include "wordlists/file_question.h"
#include "wordlists/load_lists.h"

namespace vocamira {
namespace {

constexpr int kPageLength = 16;
constexpr int kForeignColumn = 40;
constexpr int kEnglishColumn = 6;

void DrawPage(App& app) {
  Screen& screen = app.screen;
  MenuColors(app);
  screen.Clear();
  screen.DrawShadowBox(3, 21, 4, 76);
  QuestionColors(app);
  screen.PrintAt(2, 25, "You are looking at " + app.state.FileName);
  screen.BoxColors();
  screen.HideCursor();
  screen.MoveTo(4, 1);
}

// English text, a dotted leader to column 39, the foreign text from column 40.
void PrintPair(App& app, const WordPair& pair) {
  ScreenModel& model = app.screen.model();
  model.MoveToColumn(kEnglishColumn);
  model.Print(pair.english);
  int dots = kForeignColumn - kEnglishColumn - static_cast<int>(pair.english.size());
  if (dots > 0) model.Print(std::string(dots, '.'));
  model.PrintLine(pair.foreign);
}

// Enter: true; Esc: false; other keys are ignored.
bool WaitEnterOrEscape(App& app) {
  for (;;) {
    KeyCode key = app.screen.WaitKey();
    if (key.Is(keys::kEnter)) return true;
    if (key.Is(keys::kEsc)) return false;
  }
}

}  // namespace

Next LookAtList(App& app) {
  if (!FileQuestion(app, FileMember::LookAt)) return {FileManagementMenu};
  if (!LoadWorkingList(app)) return {FileManagementMenu};

  const WordList& list = app.state.WorkingList;
  DrawPage(app);
  for (int i = 1; i <= list.WordCount; ++i) {
    PrintPair(app, list[i]);
    if (i % kPageLength != 0) continue;
    QuestionColors(app);
    app.screen.PrintAt(24, 21, "Press <Enter> to see more vocabulary.");
    if (!WaitEnterOrEscape(app)) return {FileManagementMenu};
    DrawPage(app);
  }
  QuestionColors(app);
  app.screen.PrintAt(24, 18, "Press <Enter> to return to the main menu.");
  WaitEnterOrEscape(app);
  return {FileManagementMenu};
}

}  // namespace vocamira
