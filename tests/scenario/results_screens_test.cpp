// The results menu, the score line and the pages of missed vocabulary, as
// the user sees them after a test.
#include <string>
#include <vector>

#include "printing_support.h"
#include "results/results_menu.h"
#include "results/score_line.h"
#include "testing/test_setup.h"
#include "text/cp437.h"

namespace vocamira::test {
namespace {

using Rows = std::vector<std::string>;

// Builds an expected screen: rows of 80 characters, boxes and texts placed
// at their rows and columns.
class Expected {
 public:
  Expected() : rows_(kRows, std::u32string(kColumns, U' ')) {}

  Expected& Box(int top, int bottom, int left, int right) {
    for (int c = left + 1; c < right; ++c) Put(top, c, U'═'), Put(bottom, c, U'═');
    for (int r = top + 1; r < bottom; ++r) Put(r, left, U'║'), Put(r, right, U'║');
    Put(top, left, U'╔');
    Put(top, right, U'╗');
    Put(bottom, left, U'╚');
    Put(bottom, right, U'╝');
    return *this;
  }
  Expected& Text(int row, int column, const std::string& utf8) {
    std::string cp437 = Cp437(utf8);
    for (std::size_t i = 0; i < cp437.size(); ++i) {
      Put(row, column + static_cast<int>(i), Cp437ToUnicode(static_cast<std::uint8_t>(cp437[i])));
    }
    return *this;
  }
  Rows rows() const {
    Rows out;
    for (const std::u32string& row : rows_) {
      std::string utf8;
      for (char32_t ch : row) utf8 += Utf8Encode(ch);
      out.push_back(utf8);
    }
    return out;
  }

 private:
  void Put(int row, int column, char32_t ch) { rows_[row - 1][column - 1] = ch; }
  std::vector<std::u32string> rows_;
};

std::string Two(int n) {
  return (n < 10 ? "0" : "") + std::to_string(n);
}
std::string English(int i) {
  return "word" + Two(i);
}
std::string Foreign(int i) {
  return "mot" + Two(i);
}

// A finished test of `count` pairs, every answer right unless marked missed.
void FinishedTest(Scenario& s, int count) {
  SharedState& st = s.app.state;
  st.TestList.Clear();
  for (int i = 1; i <= count; ++i) {
    st.TestList.Append() = {English(i), Foreign(i)};
    st.test.ToForeign.Mark[static_cast<std::size_t>(i - 1)] = AnswerMark::Right;
    st.test.ToEnglish.Mark[static_cast<std::size_t>(i - 1)] = AnswerMark::Right;
  }
  st.test.ToForeign.Remaining = 0;
  st.test.ToEnglish.Remaining = 0;
  st.test.QuestionsAnswered = 2 * count;
  st.test.CorrectAnswers = 2 * count;
  st.test.ScorePercent = 100;
}

// Pair `i` (counted from 1, as the list shows it) missed in one direction.
void Miss(Scenario& s, int i, bool toForeign) {
  SharedState& st = s.app.state;
  (toForeign ? st.test.ToForeign.Mark : st.test.ToEnglish.Mark)[static_cast<std::size_t>(i - 1)] =
      AnswerMark::Missed;
  --st.test.CorrectAnswers;
  double percent = 100.0 * st.test.CorrectAnswers / st.test.QuestionsAnswered;
  st.test.ScorePercent = static_cast<int>(std::nearbyint(percent));
}

// The missed line on `row` of the screen, from column 6 to the box.
std::string MissedRow(const Scenario& s, int row) {
  std::string text = s.app.screen.model().RowText(row).substr(5, 70);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string MissedLine(const std::string& question, const std::string& answer) {
  int dots = 33 - static_cast<int>(question.size());
  return question + std::string(dots > 0 ? dots : 0, '.') + answer;
}

Rows ResultsMenuScreen() {
  return Expected()
      .Box(6, 18, 12, 68)
      .Text(8, 20, "Do you want to")
      .Text(10, 30, "<1> see your results?")
      .Text(12, 30, "<2> print your results?")
      .Text(14, 30, "<Esc> return to the main menu?")
      .rows();
}

Rows NoMistakesScreen() {
  return Expected()
      .Text(10, 25, "You have made no mistakes.")
      .Text(15, 37, "yet...")
      .Text(24, 22, "Press  <Enter>  to return to the menu.")
      .rows();
}

TEST(ResultsMenu, TheMenuAndItsColours) {
  for (bool color : {true, false}) {
    Scenario s(color);
    s.Run(Next{ResultsMenu});
    s.ExpectScreen(ResultsMenuScreen());
    s.ExpectColors(1, 1, 80, color ? 0 : 15, color ? 3 : 0);
    s.ExpectText(10, 30, "<1> see your results?", color ? 15 : 0, color ? 1 : 15);
  }
}

TEST(ResultsMenu, EscLeadsToTheTestMenu) {
  Scenario s;
  FinishedTest(s, 4);
  s.Type({key::Char('3'), key::Enter(), key::F(1), key::Char('a'), key::Esc()});
  EXPECT_EQ(s.RunUntil({ResultsMenu}, {{TestMenu}, {ResultsMenu}}), Next{TestMenu});
  EXPECT_EQ(s.terminal.keysLeft(), 0u);
}

TEST(ResultsMenu, NoAnswerHasNoMistakes) {
  for (char choice : {'1', '2'}) {
    for (int listed : {0, 6}) {
      Scenario s;
      auto out = PrintToFile(s);
      // Nothing loaded, or a list loaded but nothing answered yet.
      s.app.state.TestList.WordCount = listed;
      s.app.state.test.ToForeign.Remaining = listed;
      s.app.state.test.ToEnglish.Remaining = listed;
      s.Type({key::Char(choice)});
      s.Run(Next{ResultsMenu});
      s.ExpectScreen(NoMistakesScreen());
      EXPECT_FALSE(std::filesystem::exists(out)) << "choice " << choice;
    }
  }
}

TEST(ResultsMenu, FullScoreHasNoMistakes) {
  for (char choice : {'1', '2'}) {
    Scenario s;
    auto out = PrintToFile(s);
    FinishedTest(s, 5);
    s.Type({key::Char(choice)});
    s.Run(Next{ResultsMenu});
    s.ExpectScreen(NoMistakesScreen());
    EXPECT_FALSE(std::filesystem::exists(out)) << "not even the set-up is sent";
  }
}

TEST(ResultsMenu, NoMistakesScreenLeadsBack) {
  for (const KeyCode& leave : {key::Enter(), key::Esc()}) {
    Scenario s;
    s.Type({key::Char('1'), key::Char('x'), leave});
    EXPECT_EQ(s.RunUntil({ResultsMenu}, {{TestMenu}, {ResultsMenu}}), Next{ResultsMenu});
    EXPECT_EQ(s.terminal.keysLeft(), 0u);
  }
}

// The mended fault: 199 right of 200 rounds to 100 per cent, but the miss
// is still shown and printed.
TEST(ResultsMenu, RoundedFullMissIsShown) {
  Scenario s;
  FinishedTest(s, 100);
  Miss(s, 37, false);
  ASSERT_EQ(s.app.state.test.ScorePercent, 100);
  s.Type({key::Char('1')});
  s.Run(Next{ResultsMenu});
  EXPECT_EQ(s.Row(2),
            "       You answered 200 questions.  You got 199 correct.  You scored  100 %.");
  EXPECT_EQ(MissedRow(s, 7), MissedLine("mot37", "word37"));
  EXPECT_EQ(MissedRow(s, 8), "");
}

TEST(ResultsMenu, RoundedFullMissIsPrinted) {
  Scenario s;
  auto out = PrintToFile(s);
  FinishedTest(s, 100);
  Miss(s, 37, true);
  s.Type({key::Char('2')});
  s.Run(Next{ResultsMenu});
  EXPECT_NE(ReadBytes(out).find("word37" + std::string(33, '.') + "mot37\r\n"), std::string::npos);
}

struct ScoreCase {
  int answered;
  int correct;
  int percent;
  std::string line;
};

TEST(ShowScoreLine, TheNumberItemsSpaceTheLine) {
  for (const ScoreCase& c : {
           ScoreCase{12, 10, 83,
                     "       You answered 12 questions.  You got 10 correct.  You scored  83 %."},
           ScoreCase{1, 0, 0,
                     "       You answered 1 question. 0 was answered correctly.  You scored  0 %."},
           ScoreCase{
               1, 1, 100,
               "       You answered 1 question. 1 was answered correctly.  You scored  100 %."},
           ScoreCase{0, 0, 0,
                     "       You answered 0 questions.  You got 0 correct.  You scored  0 %."},
       }) {
    Scenario s;
    s.app.state.TestList.WordCount = 4;
    s.app.state.test.QuestionsAnswered = c.answered;
    s.app.state.test.CorrectAnswers = c.correct;
    s.app.state.test.ScorePercent = c.percent;
    s.app.screen.PrintAt(10, 1, "cleared");
    ShowScoreLine(s.app.screen, s.app.state.test, s.app.state.TestList.WordCount);
    EXPECT_EQ(s.Row(2), c.line);
    EXPECT_EQ(s.Row(10), "") << "the line clears the screen first";
    EXPECT_EQ(s.app.screen.model().row(), 3) << "the line ends with a line end";
  }
}

TEST(ShowScoreLine, NothingWithoutAList) {
  Scenario s;
  s.app.screen.PrintAt(10, 1, "kept");
  ShowScoreLine(s.app.screen, s.app.state.test, s.app.state.TestList.WordCount);
  EXPECT_EQ(s.Row(10), "kept");
  EXPECT_EQ(s.Row(2), "");
}

TEST(ShowMissedVocabulary, OneWrongSingleWording) {
  Scenario s(false);
  SharedState& st = s.app.state;
  FinishedTest(s, 4);
  st.test.ToForeign.Mark = {};
  st.test.ToEnglish.Mark = {};
  st.test.ToForeign.Mark[2] = AnswerMark::Missed;
  st.test.QuestionsAnswered = 1;
  st.test.CorrectAnswers = 0;
  st.test.ScorePercent = 0;
  s.Type({key::Char('1')});
  s.Run(Next{ResultsMenu});
  s.ExpectScreen(
      Expected()
          .Text(2, 8, "You answered 1 question. 0 was answered correctly.  You scored  0 %.")
          .Box(4, 22, 4, 76)
          .Text(5, 22, "The following vocabulary was missed:")
          .Text(7, 6, MissedLine("word03", "mot03"))
          .Text(24, 22, "Press  <Enter>  to return to the menu.")
          .rows());
  s.ExpectText(7, 6, MissedLine("word03", "mot03"), 0, 15);
  s.ExpectText(24, 22, "Press  <Enter>  to return to the menu.", 15, 0);
  EXPECT_FALSE(s.app.screen.model().cursorVisible());
}

TEST(ShowMissedVocabulary, Question33GetsNoDots) {
  Scenario s;
  FinishedTest(s, 4);
  s.app.state.TestList[1] = {std::string(33, 'e'), "long"};
  s.app.state.TestList[2] = {std::string(32, 'e'), "short"};
  Miss(s, 2, true);
  Miss(s, 3, true);
  s.Type({key::Char('1')});
  s.Run(Next{ResultsMenu});
  EXPECT_EQ(MissedRow(s, 7), std::string(33, 'e') + "long");
  EXPECT_EQ(MissedRow(s, 8), std::string(32, 'e') + ".short");
}

// The first page of `count` missed English-to-foreign lines of a 20-pair test.
Expected FirstPage(Scenario& s, int shown) {
  Expected page;
  page.Text(2, 1, s.Row(2)).Box(4, 22, 4, 76).Text(5, 22, "The following vocabulary was missed:");
  for (int i = 1; i <= shown; ++i) page.Text(6 + i, 6, MissedLine(English(i), Foreign(i)));
  return page;
}

TEST(ShowMissedVocabulary, FifteenFillAPage) {
  Scenario s;
  FinishedTest(s, 20);
  for (int i = 1; i <= 15; ++i) Miss(s, i, true);
  s.Type({key::Char('1')});
  s.Run(Next{ResultsMenu});
  s.ExpectScreen(FirstPage(s, 15)
                     .Text(24, 15, "Press  <Enter>  to see if you missed more vocabulary.")
                     .rows());
  s.Type({key::Char('1'), key::Enter()});
  s.Run(Next{ResultsMenu});
  s.ExpectScreen(Expected()
                     .Box(8, 12, 18, 62)
                     .Text(10, 23, "There is no more missed vocabulary.")
                     .Text(24, 22, "Press  <Enter>  to return to the menu.")
                     .rows());
  s.ExpectText(10, 23, "There is no more missed vocabulary.", 15, 1);
}

TEST(ShowMissedVocabulary, SixteenthOpensAPage) {
  Scenario s;
  FinishedTest(s, 20);
  for (int i = 1; i <= 16; ++i) Miss(s, i, true);
  s.Type({key::Char('1'), key::Enter()});
  s.Run(Next{ResultsMenu});
  s.ExpectScreen(
      Expected()
          .Text(2, 8, "You answered 40 questions.  You got 24 correct.  You scored  60 %.")
          .Box(4, 22, 4, 76)
          .Text(5, 22, "The following vocabulary was also missed:")
          .Text(7, 6, MissedLine(English(16), Foreign(16)))
          .Text(24, 22, "Press  <Enter>  to return to the menu.")
          .rows());
}

TEST(ShowMissedVocabulary, BothWaysAcrossAPage) {
  Scenario s;
  FinishedTest(s, 20);
  for (int i = 1; i <= 14; ++i) Miss(s, i, false);
  Miss(s, 15, true);
  Miss(s, 15, false);
  s.Type({key::Char('1')});
  s.Run(Next{ResultsMenu});
  EXPECT_EQ(MissedRow(s, 20), MissedLine(Foreign(14), English(14)));
  EXPECT_EQ(MissedRow(s, 21), MissedLine(English(15), Foreign(15))) << "English first";
  s.Type({key::Char('1'), key::Enter()});
  s.Run(Next{ResultsMenu});
  EXPECT_NE(s.Row(5).find("The following vocabulary was also missed:"), std::string::npos);
  EXPECT_EQ(MissedRow(s, 7), MissedLine(Foreign(15), English(15)))
      << "then foreign first, opening the next page";
  EXPECT_EQ(MissedRow(s, 8), "");
}

TEST(ShowMissedVocabulary, EscAtAPageBreak) {
  Scenario s;
  FinishedTest(s, 20);
  for (int i = 1; i <= 20; ++i) Miss(s, i, true);
  s.Type({key::Char('1'), key::Char('x'), key::Esc()});
  EXPECT_EQ(s.RunUntil({ResultsMenu}, {{TestMenu}, {ResultsMenu}}), Next{ResultsMenu});
  EXPECT_EQ(s.terminal.keysLeft(), 0u);
}

TEST(ShowMissedVocabulary, ThirtyOneTakeThreePages) {
  Scenario s;
  FinishedTest(s, 20);
  for (int i = 1; i <= 16; ++i) Miss(s, i, true);
  for (int i = 1; i <= 15; ++i) Miss(s, i, false);
  s.Type({key::Char('1'), key::Enter(), key::Enter()});
  s.Run(Next{ResultsMenu});
  EXPECT_NE(s.Row(5).find("was also missed:"), std::string::npos);
  // Lines alternate between the directions entry by entry; the last is
  // entry 16 of English to foreign, alone on the third page.
  EXPECT_EQ(MissedRow(s, 7), MissedLine(English(16), Foreign(16)));
  EXPECT_EQ(MissedRow(s, 8), "");
  EXPECT_NE(s.Row(24).find("to return to the menu."), std::string::npos);
}

}  // namespace
}  // namespace vocamira::test
