#include <algorithm>
#include <map>

#include "harness.h"
#include "testing/test_setup.h"
#include "testing_learner.h"
#include "text/cp437.h"

namespace vocamira::test {
namespace {

const std::vector<TestPair> kList = {
    {"house", "la maison"}, {"dog", "le chien"},    {"cat", "le chat"},
    {"bird", "l'oiseau"},   {"fish", "le poisson"},
};

// A finished ordinary test: three misses towards French (house, cat, fish),
// none the other way.
void FinishedTestWithThreeMisses(Scenario& s, TestTypeKind type) {
  LoadTestListDirectly(s, kList, type);
  SharedState& state = s.app.state;
  state.test.ToForeign.Remaining = 0;
  state.test.ToEnglish.Remaining = 0;
  for (std::size_t i = 0; i < 5; ++i) {
    state.test.ToForeign.Mark[i] = i % 2 == 0 ? AnswerMark::Missed : AnswerMark::Right;
    state.test.ToEnglish.Mark[i] = AnswerMark::Right;
  }
  state.test.QuestionsAnswered = 10;
  state.test.CorrectAnswers = 7;
  state.test.ScorePercent = 70;
  s.app.random.Seed(5);
}

std::vector<std::string> Sorted(std::vector<std::string> texts) {
  std::sort(texts.begin(), texts.end());
  return texts;
}

// Right for the house (exactly), a capital too many for the cat, and the
// fish forgiven nothing either.
std::string ReviewReplies(const std::string& question) {
  static const std::map<std::string, std::string> replies = {
      {"house", "la maison"}, {"cat", "Le chat"}, {"fish", "lepoisson"}};
  return replies.at(question);
}

TEST(MissedReview, AsksEachMissedOnceExactly) {
  Scenario s;
  FinishedTestWithThreeMisses(s, TestTypeKind::TypedAnswers);
  Learner learner(s, ReviewReplies);
  // "1" (the direction without misses) is refused; "2" starts the review.
  learner.plan = {{key::Char('1'), key::Char('2')}};
  s.Type({key::Char('3')});
  ASSERT_TRUE(s.Run({TestMenu}));

  EXPECT_EQ(Sorted(learner.asked), Sorted({"house", "cat", "fish"}));
  std::vector<std::string> events;
  for (const std::string& line : learner.log) {
    if (line.rfind("ask ", 0) != 0) events.push_back(line);
  }
  ASSERT_EQ(events.size(), 7u);
  EXPECT_NE(events[0].find("<1> translate from French to English?"), std::string::npos);
  auto verdict = [](const std::string& question) {
    return std::string(question == "house" ? "right |" : "wrong |");
  };
  EXPECT_EQ(events[1], verdict(learner.asked[0]) +
                           "                     There are  2  more words or phrases.");
  EXPECT_EQ(events[2],
            verdict(learner.asked[1]) + "                        There is 1 more word or phrase.");
  EXPECT_EQ(events[3],
            verdict(learner.asked[2]) + "                     There are no more words or phrases.");
  EXPECT_EQ(events[4], "             You have been quizzed on all available combinations.");
  EXPECT_NE(events[6].find("<1> test yourself?"), std::string::npos);

  // The review changes nothing of the test's results.
  const SharedState& state = s.app.state;
  EXPECT_EQ(state.test.QuestionsAnswered, 10);
  EXPECT_EQ(state.test.CorrectAnswers, 7);
  EXPECT_EQ(state.test.ScorePercent, 70);
  EXPECT_EQ(state.test.ToForeign.Mark[0], AnswerMark::Missed);
  EXPECT_EQ(state.test.ToForeign.Mark[2], AnswerMark::Missed);
  EXPECT_EQ(state.test.ToForeign.MissedCount, 3);
  EXPECT_EQ(state.test.ToForeign.PendingCount, 0);

  // The same review can be taken again.
  learner.asked.clear();
  learner.plan = {{key::Char('2')}};
  s.Type({key::Char('3')});
  ASSERT_TRUE(s.Run({TestMenu}));
  EXPECT_EQ(Sorted(learner.asked), Sorted({"house", "cat", "fish"}));
}

TEST(MissedReview, MissedListsKeepListOrder) {
  Scenario s;
  FinishedTestWithThreeMisses(s, TestTypeKind::TypedAnswers);
  s.app.state.test.ToEnglish.Mark[3] = AnswerMark::Missed;
  s.Type({key::Char('3')});
  ASSERT_TRUE(s.Run({TestMenu}));
  const SharedState& state = s.app.state;
  ASSERT_EQ(state.test.ToForeign.MissedCount, 3);
  EXPECT_EQ(state.test.ToForeign.Missed[0].question, "house");
  EXPECT_EQ(state.test.ToForeign.Missed[1].answer, "le chat");
  EXPECT_EQ(state.test.ToForeign.Missed[2].question, "fish");
  ASSERT_EQ(state.test.ToEnglish.MissedCount, 1);
  EXPECT_EQ(state.test.ToEnglish.Missed[0].question, "l'oiseau");
  EXPECT_EQ(state.test.ToEnglish.Missed[0].answer, "bird");
  EXPECT_EQ(state.test.ToEnglish.PendingCount, 1);
  // Both directions have something to ask now.
  s.Type({key::Char('1')});
  ASSERT_TRUE(s.Run({DirectionMenu}));
  EXPECT_EQ(QuestionOnScreen(s), "l'oiseau");
}

TEST(MissedReview, ChoiceDistractorsFromWholeList) {
  Scenario s;
  FinishedTestWithThreeMisses(s, TestTypeKind::MultipleChoice);
  std::set<std::string> offered;
  Learner learner(s, [&s, &offered](const std::string& question) {
    for (int p = 1; p <= 4; ++p) offered.insert(ChoiceOnScreen(s, p));
    return ExpectedAnswer(s, question);
  });
  learner.plan = {{key::Char('2')}};
  s.Type({key::Char('3')});
  ASSERT_TRUE(s.Run({TestMenu}));
  EXPECT_EQ(Sorted(learner.asked), Sorted({"house", "cat", "fish"}));
  EXPECT_EQ(s.app.state.test.CorrectAnswers, 7);
  // Entries answered right before (le chien, l'oiseau) are offered too.
  EXPECT_TRUE(offered.count("le chien") || offered.count("l'oiseau"));
}

TEST(MissedReview, NoMistakesScreen) {
  for (bool color : {true, false}) {
    Scenario s(color);
    LoadTestListDirectly(s, kList, TestTypeKind::TypedAnswers);
    s.app.state.test.ToForeign.Remaining = 3;
    s.app.state.test.ToForeign.Mark[0] = AnswerMark::Right;
    s.app.state.test.ToForeign.Mark[1] = AnswerMark::Right;
    s.Type({key::Char('3')});
    ASSERT_TRUE(s.Run({TestMenu}));
    int fg = color ? 0 : 15;
    int bg = color ? 3 : 0;
    s.ExpectText(10, 25, "You have made no mistakes.", fg, bg);
    s.ExpectText(15, 37, "yet...", fg, bg);
    s.ExpectText(24, 22, "Press  <Enter>  to return to the menu.", fg, bg);
    s.ExpectColors(1, 1, 80, fg, bg);
    EXPECT_FALSE(s.app.screen.model().cursorVisible());
    for (const KeyCode& leave : {key::Enter(), key::Esc()}) {
      s.Type({key::Char('3'), key::Char('x'), leave});
      ASSERT_TRUE(s.Run({TestMenu}));
      EXPECT_NE(s.Row(14).find("<3> go over missed vocabulary?"), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace vocamira::test
