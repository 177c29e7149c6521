#include "editor/confirm_pair.h"

#include <algorithm>
#include <string>

#include "editor/edit_list.h"
#include "editor/entry_screen.h"
#include "listformat/vocabulary_file.h"
#include "screen/boxed_screen.h"
#include "shell/menus.h"

namespace vocamira {

int HalfToEven(int length) {
  int half = length / 2;
  if (length % 2 == 1 && half % 2 == 1) ++half;
  return half;
}

void DrawPairOutline(App& app, std::string_view english, std::string_view foreign) {
  Screen& screen = app.screen;
  ScreenModel& model = screen.model();
  const int le = static_cast<int>(english.size());
  const int lf = static_cast<int>(foreign.size());
  const int left = 35 - HalfToEven(std::max(le, lf));

  screen.BoxColors();
  screen.PrintLineAt(8, left + 4, english);
  screen.Colors({11, 1}, {0, 15});
  screen.DrawLabelFrame(8, left, le + 6, FrameStyle::Double);
  screen.BoxColors();
  screen.PrintLineAt(10, left + 4, foreign);
  screen.Colors({11, 1}, {0, 15});
  screen.DrawLabelFrame(10, left, lf + 6, FrameStyle::Double);

  // Row 9 is both the first frame's bottom and the second's top: open it up
  // over the shorter text and join the two edges where the shorter one ends.
  const int shorter = std::min(le, lf);
  model.Put(9, left, glyph::kDoubleVertical);
  for (int column = left + 1; column <= left + shorter + 6; ++column) model.Put(9, column, ' ');
  std::uint8_t joint = le > lf   ? glyph::kDoubleTopLeft
                       : le < lf ? glyph::kDoubleBottomLeft
                                 : glyph::kDoubleVertical;
  model.Put(9, left + shorter + 7, joint);
}

namespace {

void DrawConfirmation(App& app) {
  Screen& screen = app.screen;
  MenuColors(app);
  screen.Clear();
  screen.DrawShadowBox(5, 19, 12, 68);
  DrawPairOutline(app, app.state.PendingPair.english, app.state.PendingPair.foreign);
  screen.Colors({11, 1}, {0, 15});
  screen.PrintAt(14, 32, "O.K. to save?   ");
  screen.DrawLabelFrame(14, 30, 15, FrameStyle::Single);
  QuestionColors(app);
  screen.PrintAt(24, 1, std::string(79, ' '));
  screen.PrintAt(24, 22, "Press <Enter> for yes or <N> for no.");
  screen.HideCursor();
}

// Enter: a new or added-to list gets the record on disk before the next pair
// is typed; the edit task takes the pair as its replacement.
Next SavePair(App& app) {
  if (app.state.FileTask == FileTaskKind::Edit) return {AcceptReplacement};
  if (app.state.ListPairCount >= kListCapacity) return {ListFullScreen};
  WritePairRecord(app.files, app.state.PendingPair.english, app.state.PendingPair.foreign);
  ++app.state.ListPairCount;
  return {EntryScreen};
}

}  // namespace

Next ConfirmPair(App& app) {
  DrawConfirmation(app);
  for (;;) {
    KeyCode key = app.screen.WaitKey();
    if (key.IsLetter('N')) return {EntryScreen};
    if (key.Is(keys::kEnter)) return SavePair(app);
    if (key.Is(keys::kEsc)) return {FileManagementMenu};
  }
}

Next ListFullScreen(App& app) {
  DrawBoxedScreen(app, {15, 3}, {15, 0}, {6, 18, 12, 68},
                  {{9, 18, "This word list is full: it holds 200 pairs."},
                   {11, 21, "The pair you typed has not been saved."},
                   {15, 28, "Press <Esc> to continue."}});
  app.screen.HideCursor();
  while (!app.screen.WaitKey().Is(keys::kEsc)) {
  }
  return {FileManagementMenu};
}

}  // namespace vocamira
