#include <algorithm>

#include "harness.h"
#include "testing/test_setup.h"
#include "testing_learner.h"
#include "text/cp437.h"

namespace vocamira::test {
namespace {

const std::vector<TestPair> kList = {
    {"house", "la maison"}, {"dog", "le chien"}, {"cat", "le chat"}, {"bird", "l'oiseau"}};

// Four different English texts but only three different French ones.
const std::vector<TestPair> kThreeFrench = {
    {"house", "la maison"}, {"home", "la maison"}, {"cat", "le chat"}, {"bird", "l'oiseau"}};

// Three different texts on each side.
const std::vector<TestPair> kThreeEach = {
    {"house", "la maison"}, {"house", "la maison"}, {"cat", "le chat"}, {"bird", "l'oiseau"}};

bool Shows(const Scenario& s, int row, const std::string& text) {
  return s.Row(row).find(text) != std::string::npos;
}

TEST(MultipleChoiceQuestion, ScreenListsFourChoices) {
  Scenario s;
  LoadTestListDirectly(s, kList, TestTypeKind::MultipleChoice);
  s.app.random.Seed(3);
  s.Type({key::Char('2')});
  ASSERT_TRUE(s.Run({DirectionMenu}));
  std::vector<std::string> shown;
  for (int p = 1; p <= 4; ++p) {
    std::string line = "<" + std::to_string(p) + "> " + ChoiceOnScreen(s, p);
    s.ExpectText(9 + 2 * p, 35, line, 15, 1);
    shown.push_back(ChoiceOnScreen(s, p));
  }
  std::sort(shown.begin(), shown.end());
  EXPECT_EQ(shown, (std::vector<std::string>{"l'oiseau", "la maison", "le chat", "le chien"}));
  EXPECT_EQ(
      s.Row(20), "  ╠" + [] {
        std::string line;
        for (int i = 0; i < 72; ++i) line += "═";
        return line;
      }() + "╣");
  EXPECT_EQ(s.At(22, 3).ch, glyph::kDoubleBottomLeft);
  s.ExpectText(21, 28, "Which one do you choose?  ", 11, 1);
  EXPECT_EQ(s.app.screen.model().fg(), 15);
  EXPECT_EQ(s.app.screen.model().bg(), 1);
  EXPECT_EQ(s.Row(23), "");  // no accent legend for choices
}

TEST(MultipleChoiceQuestion, RightLineIsRight) {
  for (int exact : {0, 1}) {
    Scenario s;
    LoadTestListDirectly(s, kList, TestTypeKind::MultipleChoice);
    s.app.state.test.ExactChecking = exact == 1;
    s.app.random.Seed(11);
    Learner learner(s, [&s](const std::string& question) { return ExpectedAnswer(s, question); });
    learner.stopAt = "for more vocabulary";
    s.Type({key::Char('2')});
    ASSERT_TRUE(s.Run({DirectionMenu}));
    EXPECT_TRUE(Shows(s, 12, "right"));
    EXPECT_EQ(s.app.state.test.CorrectAnswers, 1);
    ASSERT_EQ(learner.asked.size(), 1u);
    s.ExpectText(15, 37, ExpectedAnswer(s, learner.asked[0]), 15, 1);
  }
}

TEST(MultipleChoiceQuestion, OtherLineIsWrong) {
  Scenario s;
  LoadTestListDirectly(s, kList, TestTypeKind::MultipleChoice);
  s.app.random.Seed(11);
  s.Type({key::Char('2'), key::Char('5'), key::Char('0'), key::Esc()});
  ASSERT_TRUE(s.Run({DirectionMenu}));
  EXPECT_TRUE(Shows(s, 12, "<2> translate from English to French?"));
  EXPECT_EQ(s.app.state.test.QuestionsAnswered, 0);
  EXPECT_EQ(s.app.state.test.ToForeign.Remaining, 4);

  // The same question again (the same seed): a line other than the right one.
  s.Type({key::Char('2')});
  s.app.random.Seed(11);
  ASSERT_TRUE(s.Run({DirectionMenu}));
  int right = LineShowing(s, ExpectedAnswer(s, QuestionOnScreen(s)));
  ASSERT_NE(right, 0);
  int wrong = right % 4 + 1;
  s.Type({key::Char('2'), key::Char(static_cast<char>('0' + wrong))});
  s.app.random.Seed(11);
  ASSERT_TRUE(s.Run({DirectionMenu}));
  EXPECT_TRUE(Shows(s, 7, "wrong"));
  EXPECT_EQ(s.app.state.test.QuestionsAnswered, 1);
  EXPECT_EQ(s.app.state.test.CorrectAnswers, 0);
  EXPECT_EQ(s.app.state.test.ScorePercent, 0);
}

TEST(MultipleChoiceQuestion, ShortDirectionRefused) {
  Scenario s;
  LoadTestListDirectly(s, kThreeFrench, TestTypeKind::MultipleChoice);
  s.Type({key::Char('2')});
  ASSERT_TRUE(s.Run({DirectionMenu}));
  s.ExpectText(9, 15, "This list has fewer than four different answers", 15, 1);
  s.ExpectText(11, 15, "for a multiple choice test from English to French.", 15, 1);
  s.ExpectText(24, 22, "Press  <Esc>  to return to the menu.", 0, 3);
  EXPECT_EQ(s.At(7, 10).ch, glyph::kDoubleTopLeft);
  EXPECT_EQ(s.At(13, 70).ch, glyph::kDoubleBottomRight);
  EXPECT_FALSE(s.app.screen.model().cursorVisible());

  // Only Esc leaves it, for the direction menu; the other way still works.
  s.Type({key::Char('2'), key::Enter(), key::Esc(), key::Char('1')});
  ASSERT_TRUE(s.Run({DirectionMenu}));
  EXPECT_TRUE(Shows(s, 21, "Which one do you choose?"));
  EXPECT_EQ(s.app.state.test.Direction, DirectionKind::ForeignToEnglish);
  EXPECT_EQ(s.app.state.test.ToForeign.Remaining, 4);
}

TEST(MultipleChoiceQuestion, SwitchToRefusedWay) {
  Scenario s;
  LoadTestListDirectly(s, kThreeFrench, TestTypeKind::MultipleChoice);
  s.app.random.Seed(2);
  Learner learner(s, [&s](const std::string& question) { return ExpectedAnswer(s, question); });
  learner.stopAt = "This list has fewer";
  s.Type({key::Char('1')});
  ASSERT_TRUE(s.Run({DirectionMenu}));
  EXPECT_EQ(learner.asked.size(), 4u);
  EXPECT_TRUE(Shows(s, 11, "for a multiple choice test from English to French."));
  // Typed answers can still be had that way: "3" changes the type of test.
  s.terminal.onWait = nullptr;
  s.Type({key::Char('3'), key::Char('2'), key::Char('2')});
  ASSERT_TRUE(s.Run({DirectionMenu}));
  EXPECT_TRUE(Shows(s, 14, "Type your answer:"));
}

TEST(MultipleChoiceQuestion, ShortListRefusedAtType) {
  Scenario s;
  LoadTestListDirectly(s, kThreeEach, TestTypeKind::None);
  s.Type({key::Char('1')});
  ASSERT_TRUE(s.Run({TestTypeMenu}));
  s.ExpectText(9, 15, "This list has fewer than four different answers", 15, 1);
  s.ExpectText(11, 15, "for a multiple choice test in either direction.", 15, 1);
  s.Type({key::Char('1'), key::Enter(), key::Esc()});
  ASSERT_TRUE(s.Run({TestTypeMenu}));
  EXPECT_TRUE(Shows(s, 10, "<1>  a multiple choice test?"));
  EXPECT_EQ(s.app.state.test.TestType, TestTypeKind::None);
  s.Type({key::Char('2')});
  ASSERT_TRUE(s.Run({TestTypeMenu}));
  EXPECT_EQ(s.app.state.test.TestType, TestTypeKind::TypedAnswers);
}

// A list not made by the editor can hold texts longer than a row: they are cut
// at the right edge and never run onto the rows below.
// Letters that none of the screens' own texts hold.
constexpr const char* kLetters = "qjkz";

bool IsListLetter(char c) {
  return c != 0 && std::string("qjkzQJKZ").find(c) != std::string::npos;
}

class OverlongTexts : public ::testing::Test {
 protected:
  OverlongTexts() {
    std::vector<TestPair> list;
    for (char c : std::string(kLetters)) {
      list.push_back({std::string(70, static_cast<char>(c - 'a' + 'A')), std::string(70, c)});
    }
    LoadTestListDirectly(s, list, TestTypeKind::MultipleChoice);
    s.app.random.Seed(1);
  }
  // The row has `count` letters of the list at its end and none elsewhere.
  void ExpectLettersAtTheEnd(int row, int count) const {
    std::string text = s.app.screen.model().RowText(row);
    int letters = 0;
    for (char c : text) letters += IsListLetter(c) ? 1 : 0;
    int atEnd = 0;
    while (atEnd < 80 && IsListLetter(text[79 - atEnd])) ++atEnd;
    EXPECT_EQ(atEnd, count) << "row " << row << ": " << s.Row(row);
    EXPECT_EQ(letters - atEnd, 0) << "row " << row << ": " << s.Row(row);
  }
  Scenario s;
};

TEST_F(OverlongTexts, QuestionScreenAndChoices) {
  s.Type({key::Char('1')});
  ASSERT_TRUE(s.Run({DirectionMenu}));
  ExpectLettersAtTheEnd(8, 58);
  for (int p = 1; p <= 4; ++p) ExpectLettersAtTheEnd(9 + 2 * p, 42);
  for (int row : {9, 10, 12, 14, 16, 18, 19, 22, 23, 24, 25}) ExpectLettersAtTheEnd(row, 0);
}

TEST_F(OverlongTexts, RightScreen) {
  Learner learner(s, [this](const std::string& question) { return ExpectedAnswer(s, question); });
  learner.stopAt = "for more vocabulary";
  s.Type({key::Char('1')});
  ASSERT_TRUE(s.Run({DirectionMenu}));
  ASSERT_EQ(s.app.state.test.CorrectAnswers, 1);
  ExpectLettersAtTheEnd(8, 60);
  ExpectLettersAtTheEnd(15, 44);
  for (int row : {7, 9, 14, 16, 17, 20, 21, 22, 23, 25}) ExpectLettersAtTheEnd(row, 0);
}

TEST_F(OverlongTexts, WrongScreenWithATypedAnswer) {
  s.app.state.test.TestType = TestTypeKind::TypedAnswers;
  s.Type({key::Char('1')});
  // The field takes 33 characters and ends there, without Enter.
  s.TypeText(std::string(33, '-'));
  ASSERT_TRUE(s.Run({DirectionMenu}));
  // The wrong screen shows the 33 characters given.
  EXPECT_EQ(s.app.screen.model().RowText(16).substr(34, 34), std::string(33, '-') + " ");
  EXPECT_TRUE(Shows(s, 7, "wrong"));
  ExpectLettersAtTheEnd(11, 42);
  ExpectLettersAtTheEnd(13, 42);
  EXPECT_EQ(s.Row(12), "  ║" + std::string(31, ' ') + "║");
  for (int row : {10, 12, 14, 15, 17, 20, 23, 25}) ExpectLettersAtTheEnd(row, 0);
}

}  // namespace
}  // namespace vocamira::test
