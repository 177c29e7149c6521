/*
 * Checks a model of a text screen, the drawing helpers that work on it and the text form of
 * numbers. A test places the cursor, prints or draws, then reads back a row's text, one cell with
 * its two colours, or the cursor's place. Rows and columns count from 1 but a row's string counts
 * from 0, so column 75 is index 74. The drawing tests use two screens, one in colour and one
 * monochrome, which share a terminal while each has its own model.
 */
#include <gtest/gtest.h>

#include "screen/screen.h"
#include "screen/scripted_terminal.h"

namespace vocamira {
namespace {

std::string Row(const ScreenModel& model, int row) {
  return model.RowText(row);
}

// Columns 75 to 80 hold six characters, so "012345" ends row 3 and the other four digits start row
// 4, leaving the cursor in column 5.
TEST(ScreenModel, PrintWrapsPastColumnEighty) {
  ScreenModel model;
  model.MoveTo(3, 75);
  model.Print("0123456789");
  EXPECT_EQ(Row(model, 3).substr(74), "012345");
  EXPECT_EQ(Row(model, 4).substr(0, 5), "6789 ");
  EXPECT_EQ(model.row(), 4);
  EXPECT_EQ(model.column(), 5);
}

// Eighty characters fill the row exactly. The wrap and the line end must count as one move; taken
// separately they would leave the cursor on row 4.
TEST(ScreenModel, Column80ThenLineEndMovesOneRow) {
  ScreenModel model;
  model.MoveTo(2, 1);
  model.PrintLine(std::string(80, 'x'));
  EXPECT_EQ(model.row(), 3);
  EXPECT_EQ(model.column(), 1);
}

TEST(ScreenModel, LineEndOnRow24Scrolls) {
  ScreenModel model;
  model.MoveTo(1, 1);
  model.Print("top");
  model.MoveTo(24, 1);
  model.Print("bottom");
  model.MoveTo(25, 1);
  model.Print("status");
  model.MoveTo(24, 10);
  model.LineEnd();
  EXPECT_EQ(Row(model, 1).substr(0, 3), "   ");  // "top" scrolled away
  EXPECT_EQ(Row(model, 23).substr(0, 6), "bottom");
  EXPECT_EQ(Row(model, 24), std::string(80, ' '));
  EXPECT_EQ(Row(model, 25).substr(0, 6), "status");  // row 25 never scrolls
  EXPECT_EQ(model.row(), 24);
}

// "ab" takes columns 79 and 80. "c" needs a new row, so row 24 moves up to row 23 and "c" starts
// the emptied row.
TEST(ScreenModel, TextRunningPastRowTwentyFourScrolls) {
  ScreenModel model;
  model.MoveTo(24, 79);
  model.Print("abc");
  EXPECT_EQ(Row(model, 23).substr(78), "ab");
  EXPECT_EQ(Row(model, 24).substr(0, 1), "c");
}

TEST(ScreenModel, ClearPaintsColoursAndHomesCursor) {
  ScreenModel model;
  model.SetColors(15, 3);
  model.MoveTo(10, 10);
  model.Clear();
  // The far corner shows that clearing reaches row 25 too, the row that scrolling leaves alone.
  EXPECT_EQ(model.At(25, 80), (Cell{' ', 15, 3}));
  EXPECT_EQ(model.row(), 1);
  EXPECT_EQ(model.column(), 1);
}

// An empty optional keeps that half of the colour pair as it was.
TEST(ScreenModel, ColoursChangeOneHalfAtATime) {
  ScreenModel model;
  model.SetColors(11, 1);
  model.SetColors(std::nullopt, 0);
  EXPECT_EQ(model.fg(), 11);
  EXPECT_EQ(model.bg(), 0);
  model.SetColors(15, std::nullopt);
  EXPECT_EQ(model.fg(), 15);
  EXPECT_EQ(model.bg(), 0);
}

TEST(ScreenModel, WritesOutsideTheCellsAreDropped) {
  ScreenModel model;
  ScreenModel untouched;
  for (auto [row, column] : {std::pair{0, 5}, {26, 5}, {5, 0}, {5, 81}, {-3, -3}, {1000, 1000}}) {
    model.Put(row, column, 'X');
  }
  for (int r = 1; r <= kRows; ++r) EXPECT_EQ(model.RowText(r), untouched.RowText(r));
  // Reading outside the cells is allowed as well and gives a blank.
  EXPECT_EQ(model.At(0, 0).ch, ' ');
}

TEST(ScreenModel, PrintClippedStopsAtTheEdge) {
  ScreenModel model;
  model.MoveTo(5, 78);
  model.PrintClipped("abcdef");
  EXPECT_EQ(Row(model, 5).substr(77), "abc");
  EXPECT_EQ(Row(model, 6), std::string(80, ' '));
}

class DrawingTest : public ::testing::Test {
 protected:
  // Must stay above the two screens, which take it in their initialisers: members are built in the
  // order of declaration.
  ScriptedTerminal terminal;
  Screen color{terminal, true};
  Screen mono{terminal, false};
};

TEST_F(DrawingTest, ShadowBoxCellsAndShadow) {
  color.Colors(role::kMenuScreen);
  color.Clear();
  // The arguments are top, bottom, left and right: rows 4 to 22, columns 4 to 76.
  color.DrawShadowBox(4, 22, 4, 76);
  const ScreenModel& m = color.model();
  EXPECT_EQ(m.At(4, 4), (Cell{201, 15, 1}));
  EXPECT_EQ(m.At(4, 76), (Cell{187, 15, 1}));
  EXPECT_EQ(m.At(22, 4), (Cell{200, 15, 1}));
  EXPECT_EQ(m.At(22, 76), (Cell{188, 15, 1}));
  EXPECT_EQ(m.At(4, 40), (Cell{205, 15, 1}));
  EXPECT_EQ(m.At(10, 4), (Cell{186, 15, 1}));
  EXPECT_EQ(m.At(10, 40), (Cell{' ', 15, 1}));
  // Shadow: right on rows 5-23 in columns 77 and 78, below from column 6 to 77.
  EXPECT_EQ(m.At(4, 77), (Cell{' ', 15, 3}));
  EXPECT_EQ(m.At(5, 77), (Cell{' ', 15, 0}));
  EXPECT_EQ(m.At(23, 78), (Cell{' ', 15, 0}));
  EXPECT_EQ(m.At(23, 5), (Cell{' ', 15, 3}));
  EXPECT_EQ(m.At(23, 6), (Cell{' ', 15, 0}));
  EXPECT_EQ(m.At(24, 40), (Cell{' ', 15, 3}));
  EXPECT_EQ(m.At(10, 79), (Cell{' ', 15, 3}));
  // The box colours are left set.
  EXPECT_EQ(m.fg(), 15);
  EXPECT_EQ(m.bg(), 1);
}

TEST_F(DrawingTest, ShadowBoxOnMonochrome) {
  mono.Colors(role::kMenuScreen);
  mono.Clear();
  mono.DrawShadowBox(5, 18, 12, 68);
  EXPECT_EQ(mono.model().At(5, 12), (Cell{201, 0, 15}));
  EXPECT_EQ(mono.model().At(10, 69), (Cell{' ', 0, 0}));  // the shadow is black on black
  EXPECT_EQ(mono.model().fg(), 0);
  EXPECT_EQ(mono.model().bg(), 15);
}

TEST_F(DrawingTest, LabelFrameLeavesItsInsideAlone) {
  color.Colors(role::kDarkOnBox);
  // The text goes in before the frame, so that the checks below can show its characters and its
  // colour 0 surviving.
  color.model().MoveTo(6, 59);
  color.Print("ABCDEFGHIJK");
  color.Colors(role::kLabel);
  // Row 6 is the text's row and 11 the width inside: the sides stand in columns 58 and 58 + 11 + 1
  // = 70, the edges on rows 5 and 7.
  color.DrawLabelFrame(6, 58, 11, FrameStyle::Single);
  const ScreenModel& m = color.model();
  EXPECT_EQ(m.RowText(6).substr(58, 11), "ABCDEFGHIJK");
  EXPECT_EQ(m.At(6, 59).fg, 0);
  EXPECT_EQ(m.At(5, 58), (Cell{218, 11, 1}));
  EXPECT_EQ(m.At(5, 65), (Cell{196, 11, 1}));
  EXPECT_EQ(m.At(5, 70), (Cell{191, 11, 1}));
  EXPECT_EQ(m.At(6, 58), (Cell{179, 11, 1}));
  EXPECT_EQ(m.At(6, 70), (Cell{179, 11, 1}));
  EXPECT_EQ(m.At(7, 58), (Cell{192, 11, 1}));
  EXPECT_EQ(m.At(7, 70), (Cell{217, 11, 1}));
}

TEST_F(DrawingTest, DoubleFrameUsesDoubleLines) {
  color.DrawLabelFrame(8, 19, 10, FrameStyle::Double);
  const ScreenModel& m = color.model();
  EXPECT_EQ(m.At(7, 19).ch, 201);
  EXPECT_EQ(m.At(7, 25).ch, 205);
  EXPECT_EQ(m.At(7, 30).ch, 187);
  EXPECT_EQ(m.At(8, 19).ch, 186);
  EXPECT_EQ(m.At(8, 30).ch, 186);
  EXPECT_EQ(m.At(9, 19).ch, 200);
  EXPECT_EQ(m.At(9, 30).ch, 188);
}

TEST_F(DrawingTest, FrameBeyondTheEdgeIsClipped) {
  // The right side would fall in column 70 + 60 + 1 = 131, so column 80 shows the plain edge line
  // and no corner.
  color.DrawLabelFrame(24, 70, 60, FrameStyle::Double);
  EXPECT_EQ(color.model().At(23, 70).ch, 201);
  EXPECT_EQ(color.model().At(23, 80).ch, 205);
}

TEST_F(DrawingTest, ShowWorkingDrawsTheFramedLabel) {
  // Taken as a starting count, so shows made before this point do not matter.
  int shows = terminal.shows();
  color.ShowWorking();
  const ScreenModel& m = color.model();
  // Thirteen cells from column 58: a side, eleven inside, a side. The label begins with a blank,
  // which puts the "w" in column 60.
  EXPECT_EQ(m.RowText(6).substr(57, 13), "\xB3 working...\xB3");
  EXPECT_EQ(m.At(6, 60), (Cell{'w', 0, 1}));
  EXPECT_EQ(m.At(5, 58), (Cell{218, 0, 1}));
  EXPECT_EQ(m.fg(), 15);
  EXPECT_EQ(m.bg(), 1);
  EXPECT_EQ(terminal.shows(), shows + 1);
  mono.ShowWorking();
  EXPECT_EQ(mono.model().At(6, 60), (Cell{'w', 0, 15}));
  EXPECT_EQ(mono.model().fg(), 15);
  EXPECT_EQ(mono.model().bg(), 0);
}

TEST(NumberItems, IntegersHaveSignAndTrailingBlank) {
  EXPECT_EQ(IntegerItem(5), " 5 ");
  EXPECT_EQ(IntegerItem(-3), "-3 ");
  EXPECT_EQ(IntegerItem(0), " 0 ");
  EXPECT_EQ(IntegerItem(200), " 200 ");
  // The text form keeps the place for the sign but has no trailing blank.
  EXPECT_EQ(IntegerText(5), " 5");
  EXPECT_EQ(IntegerText(-12), "-12");
}

// Seven significant digits, rounded: 200 / 3 gives 66.66667. A zero before the point is dropped,
// and a whole number shows no point.
TEST(NumberItems, FractionsHaveSevenDigits) {
  struct Case {
    double value;
    const char* item;
  };
  for (const Case& c :
       {Case{200.0 / 3, " 66.66667 "}, Case{0.5, " .5 "}, Case{75.0, " 75 "}, Case{-0.25, "-.25 "},
        Case{100, " 100 "}, Case{0, " 0 "}, Case{12.5, " 12.5 "}, Case{1.0 / 3, " .3333333 "}}) {
    EXPECT_EQ(NumberItem(c.value), c.item) << c.value;
  }
}

}  // namespace
}  // namespace vocamira
