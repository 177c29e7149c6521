#include "editor/edit_list.h"

#include <string>

#include "editor/entry_screen.h"
#include "listformat/vocabulary_file.h"
#include "screen/key_waits.h"
#include "wordlists/file_question.h"
#include "wordlists/load_lists.h"

namespace vocamira {
namespace {

void Keep(EditingState& editing, const WordPair& pair) {
  WordList& kept = editing.KeptList;
  ++kept.WordCount;
  kept[kept.WordCount] = pair;
}

void DrawEntry(Screen& screen, const SharedState& state) {
  const WordPair& pair = state.WorkingList[state.editing.EditIndex];
  screen.Colors(role::kQuestionScreen);
  screen.Clear();
  screen.PrintLineAt(2, 24, "  You are editing:   " + state.navigation.FileName);
  screen.DrawShadowBox(6, 16, 8, 72);
  screen.Colors(role::kLabel);
  screen.PrintAt(8, 15, "English:   ");
  screen.BoxColors();
  screen.PrintLine(pair.english);
  screen.Colors(role::kLabel);
  screen.PrintAt(12, 15, state.language.LanguageName + ":    ");
  screen.BoxColors();
  screen.PrintLine(pair.foreign);
  screen.Colors(role::kQuestionScreen);
  screen.PrintAt(24, 2,
                 "<K> = keep   <D> = delete   <C> = change   <F> = finished   <Esc> = main menu");
  screen.HideCursor();
}

}  // namespace

Next EditWordList(App& app) {
  if (!FileQuestion(app, FileMember::Edit)) return app.to.fileManagementMenu;
  const std::string& fileName = AnsweredFileName(app.state.navigation, app.state.language);
  if (!LoadWorkingList(app.screen, app.files, fileName, app.state.WorkingList,
                       app.state.WorkingListVersion)) {
    return app.to.fileManagementMenu;
  }
  app.screen.Clear();
  app.state.editing.EditIndex = 0;
  app.state.editing.KeptList.Clear();
  return {EditEntryScreen};
}

Next EditEntryScreen(App& app) {
  SharedState& state = app.state;
  EditingState& editing = state.editing;
  ++editing.EditIndex;
  if (editing.EditIndex > state.WorkingList.WordCount) return {WriteEditedList};
  DrawEntry(app.screen, state);
  switch (ChooseFromMenu(app.screen, "KkDdCcFf\x1b")) {
    case 'K':
    case 'k':
      Keep(editing, state.WorkingList[editing.EditIndex]);
      break;
    case 'D':
    case 'd':
      break;
    case 'C':
    case 'c':
      return {ReplacementScreen};
    case 'F':
    case 'f':
      return {WriteEditedList};
    default:
      return app.to.fileManagementMenu;
  }
  // The next pair, on a cleared screen.
  app.screen.Clear();
  return {EditEntryScreen};
}

Next ReplacementScreen(App& app) {
  app.state.navigation.FileTask = FileTaskKind::Edit;
  app.screen.Colors(role::kQuestionScreen);
  app.screen.Clear();
  app.screen.PrintAt(24, 20, "Type in the replacement word or phrase.");
  app.screen.Colors(role::kWhiteText);
  return {EnterPair};
}

Next AcceptReplacement(App& app) {
  Keep(app.state.editing, app.state.editing.PendingPair);
  app.screen.Clear();
  return {EditEntryScreen};
}

namespace {

std::string Record(const WordPair& pair) {
  return PairRecord(pair.english, pair.foreign);
}

// The kept pairs, then the loaded pairs from EditIndex on: after F that is
// the pair on the screen and all after it; past the end it is none.
std::string EditedListBytes(const SharedState& state) {
  const WordList& kept = state.editing.KeptList;
  std::string bytes;
  for (int i = 1; i <= kept.WordCount; ++i) bytes += Record(kept[i]);
  for (int i = state.editing.EditIndex; i <= state.WorkingList.WordCount; ++i)
    bytes += Record(state.WorkingList[i]);
  return bytes;
}

}  // namespace

Next WriteEditedList(App& app) {
  Screen& screen = app.screen;
  const std::string& fileName = app.state.navigation.FileName;
  screen.Colors(role::kMenuScreen);
  screen.Clear();
  screen.DrawShadowBox(7, 16, 8, 68);
  screen.PrintLineAt(10, 15, "An edited file called " + fileName + " is being created.");
  screen.ShowNow();
  // The old list stays whole on disk until the new one is complete, so a full
  // or failing disk never leaves the user with a cut-down list. A list that
  // another program changed since it was loaded is left as it is, with the
  // file screen of a name that cannot be opened: the user opens it again and
  // sees what it holds now, instead of losing the other program's pairs.
  app.files.ReplaceFileIfUnchanged(fileName, app.state.WorkingListVersion,
                                   EditedListBytes(app.state));
  screen.PrintLineAt(13, 20, "Press <Enter> to return to the main menu.");
  ChooseFromMenu(screen, "\r");
  return app.to.fileManagementMenu;
}

}  // namespace vocamira
