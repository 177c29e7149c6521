#include "editor/add_to_list.h"

#include <memory>
#include <optional>

#include "editor/entry_screen.h"
#include "listformat/vocabulary_file.h"
#include "screen/boxed_screen.h"
#include "shell/menus.h"
#include "wordlists/file_question.h"
#include "wordlists/load_lists.h"

namespace vocamira {
namespace {

void ShowLoading(App& app) {
  Screen& screen = app.screen;
  MenuColors(app);
  screen.Clear();
  screen.DrawShadowBox(9, 11, 30, 49);
  screen.Colors({15, 3}, {0, 15});
  screen.HideCursor();
  screen.PrintLineAt(10, 35, "loading...");
  screen.ShowNow();
}

// The pairs already in the list, read as the loaders read them, so that
// the list is kept within the capacity of a list; a list already past it
// counts as one more than full. A file that is no readable list gets the
// loaders' message; nothing is then added.
std::optional<int> PairsInList(App& app) {
  auto scratch = std::make_unique<WordList>();
  ListReadResult result;
  {
    FileReader file = app.files.OpenForReading(app.state.FileName);
    result = ReadWordList(file, *scratch, nullptr, [&app] { return AnswerSignals(app); });
  }
  if (result == ListReadResult::Complete) return scratch->WordCount;
  if (result == ListReadResult::TooMany) return kListCapacity + 1;
  ShowListProblem(app, app.state.FileName, result);
  return std::nullopt;
}

}  // namespace

Next AddToWordList(App& app) {
  SharedState& state = app.state;
  if (!FileQuestion(app, FileMember::AddTo)) return {FileManagementMenu};
  state.FileQuestionActive = 0;
  state.FileName = state.FileNameField + state.LanguageExtension;
  app.files.MustExist(state.FileName);
  ShowLoading(app);
  std::optional<int> pairs = PairsInList(app);
  if (!pairs) return {FileManagementMenu};
  state.ListPairCount = *pairs;
  app.files.OpenListForAppending(state.FileName);
  return {EntryScreen};
}

}  // namespace vocamira
