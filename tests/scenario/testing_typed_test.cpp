#include <algorithm>
#include <map>

#include "harness.h"
#include "testing/test_setup.h"
#include "testing_learner.h"
#include "text/cp437.h"

namespace vocamira::test {
namespace {

constexpr AnswerMark kRight = AnswerMark::Right;
constexpr AnswerMark kMissed = AnswerMark::Missed;

const std::vector<TestPair> kFrenchList = {
    {"house", "la maison"},
    {"to go; to walk", "aller"},
    {"the school", Cp437("l'école")},
    {"cat", "le chat"},
};

// The replies of a learner who knows five of the eight: forgiving checking
// accepts capitals, blanks, punctuation and either alternative.
std::string FiveOfEight(const std::string& question) {
  static const std::map<std::string, std::string> replies = {
      {"house", "La Maison"},           {"to go; to walk", "aler"},
      {"the school", Cp437("L'école")}, {"cat", "chat"},
      {"la maison", "house"},           {"aller", "To-Walk"},
      {Cp437("l'école"), "school"},     {"le chat", "CAT"},
  };
  return replies.at(question);
}

std::vector<std::string> Sorted(std::vector<std::string> texts) {
  std::sort(texts.begin(), texts.end());
  return texts;
}

class TypedTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadTestListDirectly(s, kFrenchList, TestTypeKind::TypedAnswers);
    s.app.random.Seed(17);
  }
  Scenario s;
};

TEST_F(TypedTest, WholeTestOverBothDirections) {
  Learner learner(s, FiveOfEight);
  s.Type({key::Char('2')});
  ASSERT_TRUE(s.Run({DirectionMenu}));

  std::vector<std::string> asked = learner.asked;
  ASSERT_EQ(asked.size(), 8u);
  EXPECT_EQ(Sorted({asked.begin(), asked.begin() + 4}),
            Sorted({"house", "to go; to walk", "the school", "cat"}));
  EXPECT_EQ(Sorted({asked.begin() + 4, asked.end()}),
            Sorted({"la maison", "aller", Cp437("l'école"), "le chat"}));

  // The log after each answer: the verdict and the line of questions left.
  std::vector<std::string> events;
  for (const std::string& line : learner.log) {
    if (line.rfind("ask ", 0) != 0) events.push_back(line);
  }
  auto verdict = [](const std::string& question) {
    std::string reply = FiveOfEight(question);
    bool right = question == "house" || question == "the school" || question == "la maison" ||
                 question == "aller" || question == "le chat";
    return std::string(right ? "right |" : "wrong |");
  };
  std::vector<std::string> remaining = {
      "                     There are  3  more words or phrases.",
      "                        There is 1 more word or phrase.",
      "                     There are no more words or phrases.",
  };
  std::vector<std::string> expected = {
      verdict(asked[0]) + remaining[0],
      verdict(asked[1]) + "                     There are  2  more words or phrases.",
      verdict(asked[2]) + remaining[1],
      verdict(asked[3]) + remaining[2],
      "        You have completed all the English to French translations.",
      "        Press  <Enter>  to change to French to English translations.",
      verdict(asked[4]) + remaining[0],
      verdict(asked[5]) + "                     There are  2  more words or phrases.",
      verdict(asked[6]) + remaining[1],
      verdict(asked[7]) + remaining[2],
      "             You have been quizzed on all available combinations.",
      "                   Press  <Enter>  to return to the menu.",
  };
  ASSERT_FALSE(events.empty());
  std::string last = events.back();
  events.pop_back();
  EXPECT_EQ(events, expected);
  // Enter at the last screen leads to the test menu, now with its options.
  EXPECT_NE(last.find("<1> test yourself?"), std::string::npos);

  const SharedState& state = s.app.state;
  EXPECT_EQ(state.test.QuestionsAnswered, 8);
  EXPECT_EQ(state.test.CorrectAnswers, 5);
  EXPECT_EQ(state.test.ScorePercent, 62);  // 62.5, a half to the even neighbour
  EXPECT_EQ(state.test.ToForeign.Remaining, 0);
  EXPECT_EQ(state.test.ToEnglish.Remaining, 0);
  EXPECT_EQ((std::vector<AnswerMark>(state.test.ToForeign.Mark.begin(),
                                     state.test.ToForeign.Mark.begin() + 4)),
            (std::vector<AnswerMark>{kRight, kMissed, kRight, kMissed}));
  EXPECT_EQ((std::vector<AnswerMark>(state.test.ToEnglish.Mark.begin(),
                                     state.test.ToEnglish.Mark.begin() + 4)),
            (std::vector<AnswerMark>{kRight, kRight, kMissed, kRight}));
}

TEST_F(TypedTest, EscAtAQuestionRecordsNothing) {
  s.Type({key::Char('2'), key::Char('h'), key::Esc()});
  ASSERT_TRUE(s.Run({DirectionMenu}));
  EXPECT_NE(s.Row(12).find("<2> translate from English to French?"), std::string::npos);
  const SharedState& state = s.app.state;
  EXPECT_EQ(state.test.QuestionsAnswered, 0);
  EXPECT_EQ(state.test.ToForeign.Remaining, 4);
  EXPECT_EQ(state.test.ToEnglish.Remaining, 4);
  EXPECT_EQ(std::count(state.test.ToForeign.Mark.begin(), state.test.ToForeign.Mark.end(),
                       AnswerMark::NotAsked),
            static_cast<long>(state.test.ToForeign.Mark.size()));
}

TEST_F(TypedTest, AccentLegendOnlyTowardsForeign) {
  s.Type({key::Char('2')});
  ASSERT_TRUE(s.Run({DirectionMenu}));
  std::string question = QuestionOnScreen(s);
  int length = static_cast<int>(question.size());
  s.ExpectText(8, 7, "Translate: ", 11, 1);
  s.ExpectText(8, 23, Cp437ToUtf8(question), 15, 1);
  EXPECT_EQ(s.At(7, 19).ch, glyph::kDoubleTopLeft);
  EXPECT_EQ(s.At(9, 26 + length).ch, glyph::kDoubleBottomRight);
  EXPECT_EQ(s.At(8, 26 + length).fg, 11);
  s.ExpectText(14, 12, "Type your answer: ", 11, 1);
  std::string underline;
  for (int i = 0; i < 32; ++i) underline += "─";
  s.ExpectText(15, 36, underline, 11, 1);
  EXPECT_EQ(s.At(15, 68).ch, ' ');
  EXPECT_NE(s.Row(23).find("<F1>=ç"), std::string::npos);
  EXPECT_TRUE(s.app.screen.model().cursorVisible());
  EXPECT_EQ(s.app.screen.model().row(), 14);
  EXPECT_EQ(s.app.screen.model().column(), 36);
  // The typed text comes in the box colours.
  s.Type({key::Char('2'), key::Char('l'), key::F(5)});
  ASSERT_TRUE(s.Run({DirectionMenu}));
  s.ExpectText(14, 36, "lé", 15, 1);

  Scenario other;
  LoadTestListDirectly(other, kFrenchList, TestTypeKind::TypedAnswers);
  other.Type({key::Char('1')});
  ASSERT_TRUE(other.Run({DirectionMenu}));
  EXPECT_EQ(other.Row(23), "");
  EXPECT_EQ(other.Row(24), "");
}

std::string SloppyReplies(const std::string& question) {
  static const std::map<std::string, std::string> replies = {
      {"house", "La maison"},
      {"to go; to walk", "aller"},
      {"the school", Cp437("l'école")},
      {"cat", "le chat "},
  };
  return replies.at(question);
}

TEST_F(TypedTest, ExactCheckingCountsEverything) {
  s.app.state.test.ExactChecking = true;
  Learner learner(s, SloppyReplies);
  learner.stopAt = "You have completed all";
  s.Type({key::Char('2')});
  ASSERT_TRUE(s.Run({DirectionMenu}));
  ASSERT_EQ(learner.asked.size(), 4u);
  EXPECT_EQ(s.app.state.test.CorrectAnswers, 2);
  EXPECT_EQ((std::vector<AnswerMark>(s.app.state.test.ToForeign.Mark.begin(),
                                     s.app.state.test.ToForeign.Mark.begin() + 4)),
            (std::vector<AnswerMark>{kMissed, kRight, kRight, kMissed}));
}

TEST_F(TypedTest, ForgivingCheckingIsForgiving) {
  Learner learner(s, SloppyReplies);
  learner.stopAt = "You have completed all";
  s.Type({key::Char('2')});
  ASSERT_TRUE(s.Run({DirectionMenu}));
  EXPECT_EQ(s.app.state.test.CorrectAnswers, 4);
  EXPECT_EQ(s.app.state.test.ScorePercent, 100);
}

TEST_F(TypedTest, WrongScreenShowsReplyAndEntry) {
  Learner learner(s, [](const std::string&) { return std::string("zut"); });
  learner.stopAt = "for more vocabulary";
  s.Type({key::Char('2')});
  ASSERT_TRUE(s.Run({DirectionMenu}));
  ASSERT_EQ(learner.asked.size(), 1u);
  s.ExpectText(7, 7, "wrong", 12, 1);
  s.ExpectText(11, 20, "To translate:", 11, 1);
  s.ExpectText(11, 39, Cp437ToUtf8(learner.asked[0]), 15, 1);
  s.ExpectText(13, 11, "The correct answer is:", 11, 1);
  std::string entry;
  for (const TestPair& pair : kFrenchList) {
    if (pair.english == learner.asked[0]) entry = pair.foreign;
  }
  s.ExpectText(13, 39, Cp437ToUtf8(entry), 15, 1);
  s.ExpectText(16, 16, "Your answer was:", 11, 1);
  s.ExpectText(16, 35, "zut", 4, 1);
  s.ExpectText(2, 19, "   There are  3  more words or phrases.", 0, 3);
  s.ExpectText(24, 12, "Press <Enter> for more vocabulary or  <Esc>  for the menu.", 0, 3);
}

TEST_F(TypedTest, FinishedDirectionIsRefused) {
  Learner learner(s, FiveOfEight);
  learner.stopAt = "You have completed all";
  learner.plan = {{key::Esc()}, {key::Char('2'), key::Char('2')}, {key::Char('1')}};
  s.Type({key::Char('2')});
  ASSERT_TRUE(s.Run({DirectionMenu}));
  // The refused "2" left the direction menu as it was.
  std::vector<std::string> others;
  for (const std::string& line : learner.log) {
    if (line.rfind("other |", 0) == 0) others.push_back(line);
  }
  ASSERT_EQ(others.size(), 4u);
  EXPECT_NE(others[1].find("<1> translate from French to English?"), std::string::npos);
  EXPECT_EQ(others[2], others[1]);
  EXPECT_NE(others[3].find("<1> test yourself?"), std::string::npos);
  EXPECT_EQ(learner.asked.size(), 8u);
  EXPECT_EQ(s.app.state.test.QuestionsAnswered, 8);
}

TEST_F(TypedTest, NewTestTypeKeepsTheRunningTest) {
  Learner learner(s, FiveOfEight);
  learner.stopAt = "for more vocabulary";
  learner.plan = {{key::Esc()}, {key::Char('3')}, {key::Char('1')}};
  s.Type({key::Char('2')});
  ASSERT_TRUE(s.Run({DirectionMenu}));
  EXPECT_EQ(s.app.state.test.TestType, TestTypeKind::MultipleChoice);
  EXPECT_EQ(s.app.state.test.QuestionsAnswered, 1);
  EXPECT_EQ(s.app.state.test.ToForeign.Remaining, 3);
  EXPECT_NE(s.Row(10).find("<1> translate from French to English?"), std::string::npos);
}

TEST(TypedTestMonochrome, ScreensUseMonochromePairs) {
  Scenario s(false);
  LoadTestListDirectly(s, kFrenchList, TestTypeKind::TypedAnswers);
  s.Type({key::Char('2')});
  ASSERT_TRUE(s.Run({DirectionMenu}));
  s.ExpectColors(1, 1, 80, 15, 0);
  s.ExpectText(8, 7, "Translate: ", 0, 15);
  s.ExpectText(14, 12, "Type your answer: ", 0, 15);
  EXPECT_EQ(s.At(23, 1).bg, 0);  // the legend in 15/0

  s.Type({key::Char('2'), key::Char('z'), key::Enter()});
  ASSERT_TRUE(s.Run({DirectionMenu}));
  s.ExpectColors(1, 1, 80, 15, 0);
  s.ExpectText(7, 7, "wrong", 15, 0);
  s.ExpectText(11, 20, "To translate:", 0, 15);
  s.ExpectText(16, 35, "z", 0, 15);
  s.ExpectText(2, 19, "   There are  3  more words or phrases.", 15, 0);
  s.ExpectText(24, 12, "Press <Enter> for more vocabulary or  <Esc>  for the menu.", 15, 0);
  EXPECT_EQ(s.app.screen.model().fg(), 0);
  EXPECT_EQ(s.app.screen.model().bg(), 15);
}

}  // namespace
}  // namespace vocamira::test
