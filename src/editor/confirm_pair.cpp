#include "editor/confirm_pair.h"

#include <algorithm>
#include <string>

#include "screen/key_waits.h"

namespace vocamira {

int HalfToEven(int length) {
  int half = length / 2;
  if (length % 2 == 1 && half % 2 == 1) ++half;
  return half;
}

void DrawPairOutline(Screen& screen, std::string_view english, std::string_view foreign) {
  ScreenModel& model = screen.model();
  const int le = static_cast<int>(english.size());
  const int lf = static_cast<int>(foreign.size());
  const int left = 35 - HalfToEven(std::max(le, lf));

  screen.BoxColors();
  screen.PrintLineAt(8, left + 4, english);
  screen.Colors(role::kLabel);
  screen.DrawLabelFrame(8, left, le + 6, FrameStyle::Double);
  screen.BoxColors();
  screen.PrintLineAt(10, left + 4, foreign);
  screen.Colors(role::kLabel);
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

void DrawConfirmation(Screen& screen, const WordPair& pair) {
  screen.Colors(role::kMenuScreen);
  screen.Clear();
  screen.DrawShadowBox(5, 19, 12, 68);
  DrawPairOutline(screen, pair.english, pair.foreign);
  screen.Colors(role::kLabel);
  screen.PrintAt(14, 32, "O.K. to save?   ");
  screen.DrawLabelFrame(14, 30, 15, FrameStyle::Single);
  screen.Colors(role::kQuestionScreen);
  screen.PrintAt(24, 1, std::string(79, ' '));
  screen.PrintAt(24, 22, "Press <Enter> for yes or <N> for no.");
  screen.HideCursor();
}

}  // namespace

Confirmation ConfirmPair(Screen& screen, const WordPair& pair) {
  DrawConfirmation(screen, pair);
  switch (ChooseFromMenu(screen, "Nn\r\x1b")) {
    case keys::kEnter:
      return Confirmation::Save;
    case keys::kEsc:
      return Confirmation::Leave;
    default:
      return Confirmation::TypeAgain;
  }
}

}  // namespace vocamira
