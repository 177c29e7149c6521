#include "editor/add_to_list.h"

#include <optional>
#include <string>

#include "editor/append_pairs.h"
#include "screen/boxed_screen.h"
#include "wordlists/file_question.h"
#include "wordlists/load_lists.h"

namespace vocamira {
namespace {

void ShowLoading(Screen& screen) {
  DrawBoxedScreen(screen, role::kMenuScreen, {9, 11, 30, 49});
  screen.Colors(role::kLightMonoScreen);
  screen.HideCursor();
  screen.PrintLineAt(10, 35, "loading...");
  screen.ShowNow();
}

}  // namespace

Next AddToWordList(App& app) {
  std::optional<std::string> typed = FileQuestion(FileQuestionContextOf(app), FileMember::AddTo);
  if (!typed) return app.to.fileManagementMenu;
  std::string fileName = AnsweredFileName(app.state.navigation, *typed, app.state.language);
  app.files.MustExist(fileName);
  ShowLoading(app.screen);
  std::optional<int> pairs = PairsInList(app.screen, app.files, fileName);
  if (!pairs) return app.to.fileManagementMenu;
  app.files.OpenListForAppending(fileName);
  AppendTypedPairs(app.screen, app.files, app.state.language, EntryTask::Add, fileName, *pairs);
  return app.to.fileManagementMenu;
}

}  // namespace vocamira
