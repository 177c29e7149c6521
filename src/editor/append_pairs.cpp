#include "editor/append_pairs.h"

#include <memory>

#include "listformat/vocabulary_file.h"
#include "screen/boxed_screen.h"
#include "screen/key_waits.h"
#include "wordlists/load_lists.h"

namespace vocamira {
namespace {

// Shown instead of storing a pair that a full list has no room for.
void ShowListFull(Screen& screen) {
  DrawBoxedScreen(screen, role::kMenuScreen, {6, 18, 12, 68},
                  {{9, 18, "This word list is full: it holds 200 pairs."},
                   {11, 21, "The pair you typed has not been saved."},
                   {15, 28, "Press <Esc> to continue."}});
  screen.HideCursor();
  WaitForEsc(screen);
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

void AppendTypedPairs(Screen& screen, FileSystem& files, const LanguageState& language,
                      EntryTask task, const std::string& fileName, int pairs) {
  for (;;) {
    std::optional<WordPair> pair = TypePair(screen, language, task, fileName, EntryStart::Header);
    if (!pair) return;
    if (!files.OpenListIsCurrent()) {
      // Another program replaced the list while the pair was typed: the pair
      // goes into the list the folder holds now, counted anew.
      files.ReopenList();
      std::optional<int> counted = PairsInList(screen, files, fileName);
      if (!counted) return;
      pairs = *counted;
    }
    if (pairs >= kListCapacity) {
      ShowListFull(screen);
      return;
    }
    WritePairRecord(files, pair->english, pair->foreign);
    ++pairs;
  }
}

}  // namespace vocamira
