#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app.h"
#include "screen/scripted_terminal.h"
#include "testing/verdict_screens.h"
#include "text/cp437.h"

namespace vocamira {
namespace {

class VerdictScreenTest : public ::testing::Test {
 protected:
  void Set(const std::string& asked, const std::string& answer, const std::string& given) {
    question.QuestionText = asked;
    question.CorrectAnswer = answer;
    question.GivenAnswer = given;
  }
  // Columns first..last of a row, as glyphs.
  std::string Cells(int row, int first, int last) const {
    return GlyphsToUtf8(app.screen.model().RowText(row).substr(first - 1, last - first + 1));
  }
  std::string Row(int row) const { return GlyphsToUtf8(app.screen.model().RowText(row)); }

  ScriptedTerminal terminal;
  App app{terminal, true};
  QuestionState question;
  TestState test;
};

// The question's frame and the answer's frame share row 12, which steps out
// to the longer answer, in from the longer question, or runs straight.
TEST_F(VerdictScreenTest, WrongScreenHasOneOutline) {
  struct Span {
    int row, first, last;
    const char* glyphs;
  };
  struct Case {
    const char* name;
    const char* question;
    const char* answer;
    const char* given;
    std::vector<Span> spans;
  };
  const std::vector<Case> cases = {
      {"out to the longer answer",
       "house",
       "la maison",
       "la mason",
       {{10, 35, 47, "╔═══════════╗"},
        {11, 35, 47, "║   house   ║"},
        {12, 35, 51, "║           ╚═══╗"},
        {13, 35, 51, "║   la maison   ║"},
        {14, 35, 51, "╚═══════════════╝"}}},
      {"in from the longer question",
       "la maison",
       "house",
       "home",
       {{10, 35, 51, "╔═══════════════╗"},
        {12, 35, 51, "║           ╔═══╝"},
        {14, 35, 47, "╚═══════════╝"}}},
      {"equal lengths make one box",
       "chat",
       "cats",
       "dogs",
       {{10, 35, 46, "╔══════════╗"}, {12, 35, 46, "║          ║"}, {14, 35, 46, "╚══════════╝"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Set(c.question, c.answer, c.given);
    ShowWrongScreen(app.screen, question);
    for (const Span& span : c.spans) {
      EXPECT_EQ(Cells(span.row, span.first, span.last), span.glyphs) << "row " << span.row;
    }
  }
}

TEST_F(VerdictScreenTest, WrongScreenShowsTheAnswer) {
  Set("house", "la maison", "la mason");
  ShowWrongScreen(app.screen, question);
  EXPECT_EQ(Cells(7, 6, 12), "│wrong│");
  EXPECT_EQ(Cells(16, 16, 42), "Your answer was:   la mason");
  EXPECT_EQ(app.screen.model().At(16, 35).fg, 4);
}

TEST_F(VerdictScreenTest, RightScreenShowsTheEntry) {
  Set("house", "la maison; le logis", "le logis");
  test.TestMode = TestModeKind::OrdinaryTest;
  ShowRightScreen(app.screen, question, test);
  EXPECT_EQ(Cells(7, 17, 29), "╔═══════════╗");
  EXPECT_EQ(Cells(8, 6, 29), "Translate: ║   house   ║");
  EXPECT_EQ(Cells(12, 28, 34), "│right│");
  EXPECT_EQ(Cells(15, 32, 58), "║    la maison; le logis  ║");
  EXPECT_EQ(test.CorrectAnswers, 1);
  test.TestMode = TestModeKind::MissedReview;
  ShowRightScreen(app.screen, question, test);
  EXPECT_EQ(test.CorrectAnswers, 1);
}

// Lists not made by the editor can hold texts far longer than the frames
// were laid out for: they are cut at the right edge, never wrapped.
TEST_F(VerdictScreenTest, OverlongTextsAreClipped) {
  std::string longText(120, 'q');
  for (bool wrong : {true, false}) {
    Set(longText, longText + "a", longText + "g");
    if (wrong) {
      ShowWrongScreen(app.screen, question);
      EXPECT_EQ(Cells(11, 39, 80), std::string(42, 'q'));
      EXPECT_EQ(Cells(12, 1, 2), "  ");
      EXPECT_EQ(Cells(12, 35, 80), "║" + std::string(45, ' '));
      EXPECT_EQ(Cells(17, 1, 80).find('g'), std::string::npos);
    } else {
      ShowRightScreen(app.screen, question, test);
      EXPECT_EQ(Cells(8, 21, 80), std::string(60, 'q'));
      EXPECT_EQ(Row(9).find('q'), std::string::npos);
    }
    for (int row = 20; row <= 25; ++row) {
      EXPECT_EQ(Row(row).find('q'), std::string::npos) << "row " << row;
    }
  }
}

}  // namespace
}  // namespace vocamira
