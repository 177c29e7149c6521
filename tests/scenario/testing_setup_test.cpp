#include "app/random.h"
#include "harness.h"
#include "shell/language.h"
#include "shell/menus.h"
#include "testing/test_setup.h"
#include "testing_learner.h"
#include "text/cp437.h"

namespace vocamira::test {
namespace {

// house, to go; to walk, the school, cat, as the editor writes them.
const char* kWordsFile =
    "house,la maison,to go; to walk,aller,the school,l'\x82"
    "cole,cat,le chat,";

class TestSetup : public ::testing::Test {
 protected:
  void SetUp() override {
    SetLanguage(s.app.state.language, 1);
    s.WriteFile("words.frn", kWordsFile);
  }
  bool Shows(int row, const std::string& text) const {
    return s.Row(row).find(text) != std::string::npos;
  }
  bool AtChooser() const { return Shows(3, "Type the name of your choice."); }
  bool AtTestMenu() const { return Shows(12, "<2> look at or print your test results?"); }
  bool AtTestTypeMenu() const { return Shows(10, "<1>  a multiple choice test?"); }
  bool AtDirectionMenu() const { return Shows(10, "<1> translate from French to English?"); }
  void ChooseWords() {
    s.TypeText("words");
    s.Type({key::Enter()});
  }
  Scenario s;
};

TEST_F(TestSetup, CheckingQuestionOnBothDisplays) {
  for (bool color : {true, false}) {
    Scenario screen(color);
    ASSERT_TRUE(screen.Run({AnswerCheckingQuestion}));
    screen.ExpectText(8, 16, "Do you want ", color ? 15 : 0, color ? 1 : 15);
    screen.ExpectText(10, 20, "<1> multiple answers and ignore punctuation,", color ? 15 : 0,
                      color ? 1 : 15);
    screen.ExpectText(11, 24, "capitalization and spacing?", color ? 15 : 0, color ? 1 : 15);
    screen.ExpectText(13, 20, "<2> exact and complete answers?", color ? 15 : 0, color ? 1 : 15);
    screen.ExpectText(15, 20, "<Esc> to quit?", color ? 15 : 0, color ? 1 : 15);
    // The screen around the box is cyan on the monochrome display too.
    screen.ExpectColors(1, 1, 80, 15, 3);
    EXPECT_EQ(screen.At(5, 12).ch, glyph::kDoubleTopLeft);
    EXPECT_EQ(screen.At(18, 68).ch, glyph::kDoubleBottomRight);
    EXPECT_FALSE(screen.app.screen.model().cursorVisible());
  }
}

TEST_F(TestSetup, CheckingQuestionTakesOnlyItsKeys) {
  s.app.state.navigation.InFileManagement = true;
  s.Type({key::Char('x'), key::F(1), key::Char('2')});
  ASSERT_TRUE(s.Run({AnswerCheckingQuestion}));
  EXPECT_TRUE(s.app.state.test.ExactChecking);
  EXPECT_FALSE(s.app.state.navigation.InFileManagement);
  // Nothing answered yet: the test menu skips itself.
  EXPECT_TRUE(AtChooser());

  s.Type({key::Char('x')});
  ASSERT_TRUE(s.Run({AnswerCheckingQuestion}));
  EXPECT_TRUE(s.app.state.test.ExactChecking);
  EXPECT_EQ(s.Row(10),
            Place({{12, "║"}, {20, "<1> multiple answers and ignore punctuation,"}, {68, "║"}}));
  s.Type({key::Char('1')});
  ASSERT_TRUE(s.Run({AnswerCheckingQuestion}));
  EXPECT_FALSE(s.app.state.test.ExactChecking);
}

TEST_F(TestSetup, EscAtCheckingQuestionEnds) {
  s.Type({key::Esc()});
  EXPECT_FALSE(s.Run({AnswerCheckingQuestion}));
  EXPECT_TRUE(s.ended());
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(s.Row(row), "") << row;
}

TEST_F(TestSetup, EscAtChooserEndsUncleared) {
  s.Type({key::Char('1'), key::Esc()});
  EXPECT_FALSE(s.Run({AnswerCheckingQuestion}));
  EXPECT_TRUE(AtChooser());
}

TEST_F(TestSetup, SeedIsSecondsModuloSixty) {
  for (long seconds : {0L, 59L, 60L, 61L, 86399L}) {
    s.app.secondsSinceMidnight = [seconds] { return seconds; };
    s.Type({key::Char('1'), key::Esc()});
    s.Run({AnswerCheckingQuestion});
    Random expected;
    expected.Seed(static_cast<std::uint32_t>(seconds % 60));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(s.app.random.Next(), expected.Next()) << seconds;
  }
}

// The questions of a test started at a given time of day, with a
// multiple-choice test so that the choices are compared too.
std::vector<std::string> QuestionsAt(long seconds) {
  Scenario run;
  SetLanguage(run.app.state.language, 1);
  run.WriteFile("words.frn", kWordsFile);
  run.app.secondsSinceMidnight = [seconds] { return seconds; };
  Learner learner(run, [&run](const std::string&) { return ChoiceOnScreen(run, 3); });
  learner.stopAt = "You have completed all";
  run.TypeText("1words");
  run.Type({key::Enter(), key::Char('1'), key::Char('2')});
  run.Run({AnswerCheckingQuestion});
  std::vector<std::string> seen = learner.asked;
  seen.push_back(std::to_string(run.app.state.test.CorrectAnswers));
  return seen;
}

TEST_F(TestSetup, SameSecondsGiveTheSameTest) {
  std::vector<std::string> first = QuestionsAt(3600 + 7);
  EXPECT_EQ(first.size(), 5u);
  EXPECT_EQ(QuestionsAt(3660 + 7), first);
  EXPECT_EQ(QuestionsAt(7), first);
}

TEST_F(TestSetup, ChosenListLeadsToTheTestTypeMenu) {
  s.Type({key::Char('1')});
  ChooseWords();
  ASSERT_TRUE(s.Run({AnswerCheckingQuestion}));
  ASSERT_TRUE(AtTestTypeMenu());
  s.ExpectText(8, 15, "Do you want ", 15, 1);
  s.ExpectText(12, 25, "<2>  to type in the answers?", 15, 1);
  s.ExpectText(14, 25, "<Esc>  to return to the main menu?   ", 15, 1);
  EXPECT_EQ(s.app.state.TestList.WordCount, 4);
  EXPECT_EQ(s.app.state.TestList[2].foreign, Cp437("l'école"));
  EXPECT_EQ(s.app.state.test.TestMode, TestModeKind::OrdinaryTest);

  s.Type({key::Char('1'), key::Char('2')});
  ASSERT_TRUE(s.Run({TestTypeMenu}));
  EXPECT_EQ(s.app.state.test.TestType, TestTypeKind::MultipleChoice);
  EXPECT_TRUE(Shows(21, "Which one do you choose?"));
  EXPECT_EQ(s.app.state.test.Direction, DirectionKind::EnglishToForeign);
}

TEST_F(TestSetup, DirectionMenuNamesTheLanguage) {
  s.app.state.test.TestMode = TestModeKind::OrdinaryTest;
  SetLanguage(s.app.state.language, 3);
  ASSERT_TRUE(s.Run({DirectionMenu}));
  s.ExpectText(8, 15, "Do you want to", 15, 1);
  s.ExpectText(10, 25, "<1> translate from Italian to English?", 15, 1);
  s.ExpectText(12, 25, "<2> translate from English to Italian?", 15, 1);
  s.ExpectText(14, 25, "<3> change the type of test?", 15, 1);
  s.ExpectText(16, 25, "<Esc> return to the main menu?", 15, 1);
  EXPECT_EQ(s.At(6, 10).ch, glyph::kDoubleTopLeft);
  EXPECT_EQ(s.At(18, 70).ch, glyph::kDoubleBottomRight);
}

TEST_F(TestSetup, EscBeforeAnswersLeadsToChooser) {
  s.Type({key::Char('1')});
  ChooseWords();
  s.Type({key::Esc()});
  ASSERT_TRUE(s.Run({AnswerCheckingQuestion}));
  EXPECT_TRUE(AtChooser());
  ChooseWords();
  s.Type({key::Char('2'), key::Esc()});
  ASSERT_TRUE(s.Run({TestMenu}));
  EXPECT_TRUE(AtChooser());
  EXPECT_EQ(s.terminal.keysLeft(), 0u);
}

TEST_F(TestSetup, TestMenuAfterOneAnswer) {
  s.Type({key::Char('2')});
  ChooseWords();
  s.Type({key::Char('2'), key::Char('2')});
  s.TypeText("zut");
  s.Type({key::Enter(), key::Esc(), key::Esc()});
  ASSERT_TRUE(s.Run({AnswerCheckingQuestion}));
  ASSERT_TRUE(AtTestMenu());
  s.ExpectText(8, 15, "Do you want to", 15, 1);
  s.ExpectText(10, 25, "<1> test yourself?", 15, 1);
  s.ExpectText(14, 25, "<3> go over missed vocabulary?", 15, 1);
  s.ExpectText(16, 25, "<Esc> quit?", 15, 1);
  EXPECT_EQ(s.app.state.test.QuestionsAnswered, 1);

  // Through the main menu and the answer-checking question back to the test.
  s.Type({key::F(1), key::Esc(), key::Char('1'), key::Char('1')});
  ASSERT_TRUE(s.Run({TestMenu}));
  EXPECT_TRUE(AtTestMenu());
  EXPECT_EQ(s.app.state.test.QuestionsAnswered, 1);
  EXPECT_EQ(s.app.state.test.ToForeign.Remaining, 3);
  EXPECT_EQ(s.app.state.TestList.WordCount, 4);

  // "1" throws the old test away.
  s.Type({key::Char('1')});
  ASSERT_TRUE(s.Run({TestMenu}));
  EXPECT_TRUE(AtChooser());
  EXPECT_EQ(s.app.state.test.QuestionsAnswered, 0);
  EXPECT_EQ(s.app.state.TestList.WordCount, 0);
  EXPECT_EQ(std::count(s.app.state.test.ToForeign.Mark.begin(),
                       s.app.state.test.ToForeign.Mark.end(), AnswerMark::NotAsked),
            static_cast<long>(s.app.state.test.ToForeign.Mark.size()));
}

TEST_F(TestSetup, ResultsAndQuitFromTheTestMenu) {
  s.app.state.TestList.WordCount = 4;
  s.app.state.test.ToForeign.Remaining = 3;
  s.app.state.test.ToEnglish.Remaining = 4;
  s.Type({key::Char('2')});
  ASSERT_TRUE(s.Run({TestMenu}));
  EXPECT_EQ(s.app.state.test.TestMode, TestModeKind::ResultsView);
  s.Type({key::Esc()});
  ASSERT_TRUE(s.Run({TestMenu}));
  EXPECT_TRUE(Shows(9, "<1> test yourself?"));  // the main menu
}

TEST_F(TestSetup, UnloadableListBackToChooser) {
  s.WriteFile("three.frn", "a,b,c,d,e,f,");
  s.TypeText("1three");
  s.Type({key::Enter(), key::Esc()});
  ASSERT_TRUE(s.Run({AnswerCheckingQuestion}));
  EXPECT_TRUE(AtChooser());
}

TEST_F(TestSetup, FailedLoadOffersNoStaleResults) {
  s.WriteFile("three.frn", "a,b,c,d,e,f,");
  s.Type({key::Char('2')});
  ChooseWords();
  s.Type({key::Char('2'), key::Char('2')});
  s.TypeText("zut");
  s.Type({key::Enter(), key::Esc(), key::Esc(), key::Char('1')});
  s.TypeText("three");
  s.Type({key::Enter(), key::Esc()});
  ASSERT_TRUE(s.Run({AnswerCheckingQuestion}));
  // The old test is gone, so the test menu skips itself again.
  EXPECT_TRUE(AtChooser());
}

}  // namespace
}  // namespace vocamira::test
