#include "editor/edit_list.h"

#include <memory>
#include <optional>
#include <string>

#include "editor/entry_screen.h"
#include "listformat/vocabulary_file.h"
#include "screen/key_waits.h"
#include "wordlists/file_question.h"
#include "wordlists/load_lists.h"

namespace vocamira {
namespace {

// The pair under review, with its four keys.
void EditEntryScreen(Screen& screen, const LanguageState& language, const std::string& fileName,
                     const WordPair& pair) {
  screen.Colors(role::kQuestionScreen);
  screen.Clear();
  screen.PrintLineAt(2, 24, "  You are editing:   " + fileName);
  screen.DrawShadowBox(6, 16, 8, 72);
  screen.Colors(role::kLabel);
  screen.PrintAt(8, 15, "English:   ");
  screen.BoxColors();
  screen.PrintLine(pair.english);
  screen.Colors(role::kLabel);
  screen.PrintAt(12, 15, language.LanguageName + ":    ");
  screen.BoxColors();
  screen.PrintLine(pair.foreign);
  screen.Colors(role::kQuestionScreen);
  screen.PrintAt(24, 2,
                 "<K> = keep   <D> = delete   <C> = change   <F> = finished   <Esc> = main menu");
  screen.HideCursor();
}

// The edit under way: the pairs kept so far and the index of the loaded
// pair under review.
struct EditState {
  int EditIndex = 0;
  WordList KeptList;
};

std::string Record(const WordPair& pair) {
  return PairRecord(pair.english, pair.foreign);
}

// The kept pairs, then the loaded pairs from EditIndex on: after F that is
// the pair on the screen and all after it; past the end it is none.
std::string EditedListBytes(const EditState& edit, const WordList& loaded) {
  std::string bytes;
  for (const WordPair& pair : edit.KeptList.pairs()) bytes += Record(pair);
  for (int i = edit.EditIndex; i < loaded.WordCount; ++i) bytes += Record(loaded[i]);
  return bytes;
}

void WriteEditedList(Screen& screen, FileSystem& files, const ChosenList& chosen,
                     const std::string& bytes) {
  screen.Colors(role::kMenuScreen);
  screen.Clear();
  screen.DrawShadowBox(7, 16, 8, 68);
  screen.PrintLineAt(10, 15, "An edited file called " + chosen.fileName + " is being created.");
  screen.ShowNow();
  // The old list stays whole on disk until the new one is complete, so a full
  // or failing disk never leaves the user with a cut-down list. A list that
  // another program changed since it was loaded is left as it is, with the
  // file screen of a name that cannot be opened: the user opens it again and
  // sees what it holds now, instead of losing the other program's pairs.
  files.ReplaceFileIfUnchanged(chosen.fileName, chosen.version, bytes);
  screen.PrintLineAt(13, 20, "Press <Enter> to return to the main menu.");
  ChooseFromMenu(screen, "\r");
}

// What the user chose at a pair.
enum class Review { Next, Finished, Left };

// The pair at EditIndex: kept (as it is, or changed to a typed and confirmed
// replacement) or deleted, the edit finished there, or left.
Review ReviewPair(Screen& screen, const LanguageState& language, const ChosenList& chosen,
                  EditState& edit) {
  const WordPair& pair = chosen.list[edit.EditIndex];
  EditEntryScreen(screen, language, chosen.fileName, pair);
  switch (ChooseFromMenu(screen, "KkDdCcFf\x1b")) {
    case 'K':
    case 'k':
      edit.KeptList.Append() = pair;
      return Review::Next;
    case 'D':
    case 'd':
      return Review::Next;
    case 'C':
    case 'c': {
      std::optional<WordPair> replacement =
          TypePair(screen, language, EntryTask::Edit, chosen.fileName, EntryStart::Replacement);
      if (!replacement) return Review::Left;
      edit.KeptList.Append() = *replacement;
      return Review::Next;
    }
    case 'F':
    case 'f':
      return Review::Finished;
    default:
      return Review::Left;
  }
}

}  // namespace

Next EditWordList(App& app) {
  Screen& screen = app.screen;
  std::optional<ChosenList> chosen = AskAndLoadList(FileQuestionContextOf(app), FileMember::Edit);
  if (!chosen) return app.to.fileManagementMenu;
  screen.Clear();
  auto edit = std::make_unique<EditState>();
  for (; edit->EditIndex < chosen->list.WordCount; ++edit->EditIndex) {
    Review review = ReviewPair(screen, app.state.language, *chosen, *edit);
    if (review == Review::Left) return app.to.fileManagementMenu;
    if (review == Review::Finished) break;
    // The next pair, on a cleared screen.
    screen.Clear();
  }
  WriteEditedList(screen, app.files, *chosen, EditedListBytes(*edit, chosen->list));
  return app.to.fileManagementMenu;
}

}  // namespace vocamira
