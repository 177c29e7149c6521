#include "editor/edit_list.h"

#include <string>

#include "editor/entry_screen.h"
#include "listformat/vocabulary_file.h"
#include "screen/boxed_screen.h"
#include "shell/menus.h"
#include "wordlists/file_question.h"
#include "wordlists/load_lists.h"

namespace vocamira {
namespace {

void Keep(App& app, const WordPair& pair) {
  WordList& kept = app.state.KeptList;
  ++kept.WordCount;
  kept[kept.WordCount] = pair;
}

void DrawEntry(App& app) {
  Screen& screen = app.screen;
  const WordPair& pair = app.state.WorkingList[app.state.EditIndex];
  QuestionColors(app);
  screen.Clear();
  screen.PrintLineAt(2, 24, "  You are editing:   " + app.state.FileName);
  screen.DrawShadowBox(6, 16, 8, 72);
  screen.Colors({11, 1}, {0, 15});
  screen.PrintAt(8, 15, "English:   ");
  screen.BoxColors();
  screen.PrintLine(pair.english);
  screen.Colors({11, 1}, {0, 15});
  screen.PrintAt(12, 15, app.state.LanguageName + ":    ");
  screen.BoxColors();
  screen.PrintLine(pair.foreign);
  QuestionColors(app);
  screen.PrintAt(24, 2,
                 "<K> = keep   <D> = delete   <C> = change   <F> = finished   <Esc> = main menu");
  screen.HideCursor();
}

// The next pair, on a cleared screen.
Next NextPair(App& app) {
  app.screen.Clear();
  return {EditEntryScreen};
}

}  // namespace

Next EditWordList(App& app) {
  if (!FileQuestion(app, FileMember::Edit)) return {FileManagementMenu};
  if (!LoadWorkingList(app)) return {FileManagementMenu};
  app.screen.Clear();
  app.state.EditIndex = 0;
  app.state.KeptList.Clear();
  return {EditEntryScreen};
}

Next EditEntryScreen(App& app) {
  SharedState& state = app.state;
  ++state.EditIndex;
  if (state.EditIndex > state.WorkingList.WordCount) return {WriteEditedList};
  DrawEntry(app);
  for (;;) {
    KeyCode key = app.screen.WaitKey();
    if (key.IsLetter('K')) {
      Keep(app, state.WorkingList[state.EditIndex]);
      return NextPair(app);
    }
    if (key.IsLetter('D')) return NextPair(app);
    if (key.IsLetter('C')) return {ReplacementScreen};
    if (key.IsLetter('F')) return {WriteEditedList};
    if (key.Is(keys::kEsc)) return {FileManagementMenu};
  }
}

Next ReplacementScreen(App& app) {
  app.state.FileTask = FileTaskKind::Edit;
  QuestionColors(app);
  app.screen.Clear();
  app.screen.PrintAt(24, 20, "Type in the replacement word or phrase.");
  app.screen.Colors({15, kKeep});
  return EnterPair(app);
}

Next AcceptReplacement(App& app) {
  Keep(app, app.state.PendingPair);
  return NextPair(app);
}

namespace {

std::string Record(const WordPair& pair) {
  return PairRecord(pair.english, pair.foreign);
}

// The kept pairs, then the loaded pairs from EditIndex on: after F that is
// the pair on the screen and all after it; past the end it is none.
std::string EditedListBytes(const SharedState& state) {
  std::string bytes;
  for (int i = 1; i <= state.KeptList.WordCount; ++i) bytes += Record(state.KeptList[i]);
  for (int i = state.EditIndex; i <= state.WorkingList.WordCount; ++i)
    bytes += Record(state.WorkingList[i]);
  return bytes;
}

}  // namespace

Next WriteEditedList(App& app) {
  Screen& screen = app.screen;
  MenuColors(app);
  screen.Clear();
  screen.DrawShadowBox(7, 16, 8, 68);
  screen.PrintLineAt(10, 15, "An edited file called " + app.state.FileName + " is being created.");
  screen.ShowNow();
  // The old list stays whole on disk until the new one is complete, so a full
  // or failing disk never leaves the user with a cut-down list.
  app.files.ReplaceFile(app.state.FileName, EditedListBytes(app.state));
  screen.PrintLineAt(13, 20, "Press <Enter> to return to the main menu.");
  while (!screen.WaitKey().Is(keys::kEnter)) {
  }
  return {FileManagementMenu};
}

}  // namespace vocamira
