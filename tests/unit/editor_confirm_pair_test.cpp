#include <gtest/gtest.h>

#include "editor/confirm_pair.h"
#include "screen/scripted_terminal.h"
#include "shell/language.h"
#include "text/cp437.h"

namespace vocamira {
namespace {

TEST(HalfToEven, ExactHalvesGoToTheEvenNeighbour) {
  const int expected[] = {0, 0, 1, 2, 2, 2, 3, 4, 4, 4, 5};
  for (int length = 0; length <= 10; ++length) EXPECT_EQ(HalfToEven(length), expected[length]);
  EXPECT_EQ(HalfToEven(32), 16);
  EXPECT_EQ(HalfToEven(31), 16);
  EXPECT_EQ(HalfToEven(29), 14);
}

// The outline rows 7 to 11 from its left column on, as the screen must show them.
struct OutlineCase {
  const char* english;
  const char* foreign;
  int left;
  const char* rows[5];
};

const OutlineCase kCases[] = {
    {"house",
     "maison",
     32,
     {"╔═══════════╗ ", "║   house   ║ ", "║           ╚╗", "║   maison   ║", "╚════════════╝"}},
    {"maison",
     "house",
     32,
     {"╔════════════╗", "║   maison   ║", "║           ╔╝", "║   house   ║ ", "╚═══════════╝ "}},
    {"house",
     "horse",
     33,
     {"╔═══════════╗", "║   house   ║", "║           ║", "║   horse   ║", "╚═══════════╝"}},
    {"abcdefghijklmnopqrstuvwxyz012345",
     "x",
     19,
     {"╔══════════════════════════════════════╗", "║   abcdefghijklmnopqrstuvwxyz012345   ║",
      "║       ╔══════════════════════════════╝", "║   x   ║                               ",
      "╚═══════╝                               "}},
    {"x",
     "abcdefghijklmnopqrstuvwxyz012345",
     19,
     {"╔═══════╗                               ", "║   x   ║                               ",
      "║       ╚══════════════════════════════╗", "║   abcdefghijklmnopqrstuvwxyz012345   ║",
      "╚══════════════════════════════════════╝"}},
};

bool IsText(std::uint8_t ch) {
  return ch != ' ' && ch != glyph::kDoubleHorizontal && ch != glyph::kDoubleVertical &&
         ch != glyph::kDoubleTopLeft && ch != glyph::kDoubleTopRight &&
         ch != glyph::kDoubleBottomLeft && ch != glyph::kDoubleBottomRight;
}

TEST(ConfirmPairScreen, OutlineCellByCell) {
  for (const OutlineCase& oc : kCases) {
    SCOPED_TRACE(std::string(oc.english) + " / " + oc.foreign);
    ScriptedTerminal terminal;
    App app(terminal, true);
    SetLanguage(app.state.language, 1);
    EXPECT_THROW(ConfirmPair(app.screen, {oc.english, oc.foreign}), ScriptEnded);
    const ScreenModel& m = app.screen.model();
    for (int i = 0; i < 5; ++i) {
      int row = 7 + i;
      std::string expected = Utf8ToCp437(oc.rows[i]);
      std::string shown = m.RowText(row).substr(oc.left - 1, expected.size());
      EXPECT_EQ(GlyphsToUtf8(shown), oc.rows[i]) << "row " << row;
      // Left of the outline and right of it: the inside of the box.
      EXPECT_EQ(m.At(row, oc.left - 1).ch, ' ');
      EXPECT_EQ(m.At(row, oc.left + static_cast<int>(expected.size())).ch, ' ');
      for (std::size_t j = 0; j < expected.size(); ++j) {
        const Cell& cell = m.At(row, oc.left + static_cast<int>(j));
        EXPECT_EQ(cell.bg, 1) << "row " << row << " column " << oc.left + j;
        if (cell.ch == ' ') continue;
        EXPECT_EQ(cell.fg, IsText(cell.ch) ? 15 : 11) << "row " << row << " column " << oc.left + j;
      }
    }
  }
}

TEST(ConfirmPairScreen, QuestionFrameAndBottomLine) {
  ScriptedTerminal terminal;
  App app(terminal, true);
  SetLanguage(app.state.language, 1);
  EXPECT_THROW(ConfirmPair(app.screen, {"house", "maison"}), ScriptEnded);
  const ScreenModel& m = app.screen.model();
  EXPECT_EQ(GlyphsToUtf8(m.RowText(13).substr(29, 17)), "┌───────────────┐");
  EXPECT_EQ(GlyphsToUtf8(m.RowText(14).substr(29, 17)), "│ O.K. to save? │");
  EXPECT_EQ(GlyphsToUtf8(m.RowText(15).substr(29, 17)), "└───────────────┘");
  for (int column = 30; column <= 46; ++column) {
    if (m.At(14, column).ch == ' ') continue;
    EXPECT_EQ(m.At(14, column).fg, 11);
    EXPECT_EQ(m.At(14, column).bg, 1);
  }
  EXPECT_EQ(m.RowText(24),
            std::string(21, ' ') + "Press <Enter> for yes or <N> for no." + std::string(23, ' '));
  for (int column = 1; column <= 79; ++column) EXPECT_EQ(m.At(24, column).bg, 3) << column;
  EXPECT_EQ(m.At(5, 12).ch, glyph::kDoubleTopLeft);
  EXPECT_EQ(m.At(19, 68).ch, glyph::kDoubleBottomRight);
  EXPECT_EQ(m.At(1, 1).bg, 3);
  EXPECT_EQ(m.At(1, 1).fg, 15);
  EXPECT_FALSE(m.cursorVisible());
}

TEST(ConfirmPairScreen, MonochromeOutline) {
  ScriptedTerminal terminal(false);
  App app(terminal, false);
  SetLanguage(app.state.language, 2);
  EXPECT_THROW(ConfirmPair(app.screen, {"house", "Haus"}), ScriptEnded);
  const ScreenModel& m = app.screen.model();
  EXPECT_EQ(m.At(9, 32).fg, 0);
  EXPECT_EQ(m.At(9, 32).bg, 15);
  EXPECT_EQ(m.At(8, 36).fg, 0);
  EXPECT_EQ(m.At(24, 22).fg, 15);
  EXPECT_EQ(m.At(24, 22).bg, 0);
}

}  // namespace
}  // namespace vocamira
