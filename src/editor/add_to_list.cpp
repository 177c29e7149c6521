#include "editor/add_to_list.h"

#include <memory>
#include <optional>
#include <string>

#include "editor/entry_screen.h"
#include "listformat/vocabulary_file.h"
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

std::optional<int> PairsInList(Screen& screen, FileSystem& files, const std::string& fileName) {
  auto scratch = std::make_unique<WordList>();
  ListReadResult result;
  {
    FileReader file = files.OpenForReading(fileName);
    result = ReadWordList(file, *scratch, nullptr, [&screen] { return AnswerSignals(screen); });
  }
  if (result == ListReadResult::Complete) return scratch->WordCount;
  if (result == ListReadResult::TooMany) return kListCapacity + 1;
  ShowListProblem(screen, fileName, result);
  return std::nullopt;
}

Next AddToWordList(App& app) {
  NavigationState& navigation = app.state.navigation;
  if (!FileQuestion(app, FileMember::AddTo)) return app.to.fileManagementMenu;
  navigation.FileQuestionActive = 0;
  navigation.FileName = navigation.FileNameField + app.state.language.LanguageExtension;
  app.files.MustExist(navigation.FileName);
  ShowLoading(app.screen);
  std::optional<int> pairs = PairsInList(app.screen, app.files, navigation.FileName);
  if (!pairs) return app.to.fileManagementMenu;
  app.state.editing.ListPairCount = *pairs;
  app.files.OpenListForAppending(navigation.FileName);
  return {EntryScreen};
}

}  // namespace vocamira
