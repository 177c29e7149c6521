// The results of a test the user really took: the marks the question loop
// leaves are the ones shown and printed.
#include <string>

#include "printing_support.h"
#include "testing/test_setup.h"
#include "testing_learner.h"

namespace vocamira::test {
namespace {

const std::vector<TestPair> kPairs = {
    {"the dog", "le chien"},
    {"the coffee", "le caf\x82"},
    {"the house", "la maison"},
    {"the tree", "l'arbre"},
};

// Every answer right but both of "the coffee".
std::string AllButTheCoffee(const std::string& question) {
  for (const TestPair& pair : kPairs) {
    if (question == pair.english) return pair.english == "the coffee" ? "x" : pair.foreign;
    if (question == pair.foreign) return pair.english == "the coffee" ? "x" : pair.english;
  }
  return "?";
}

// Row `row` inside the page's box, from column 6, as code page 437.
std::string ScreenLine(const Scenario& s, int row) {
  std::string text = s.app.screen.model().RowText(row).substr(5, 70);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

TEST(ResultsAfterATest, PairMissedBothWays) {
  Scenario s;
  auto out = PrintToFile(s);
  s.app.state.PrinterType = 3;
  LoadTestListDirectly(s, kPairs, TestTypeKind::TypedAnswers);
  s.app.state.test.ExactChecking = true;
  Learner learner(s, AllButTheCoffee);
  // At the test menu: the results; print them; back at the test menu, the
  // results again, this time on the screen.
  learner.plan = {{key::Char('2')}, {key::Char('2')}, {key::Char('2')}, {key::Char('1')}};
  s.Type({key::Char('2')});
  s.Run(Next{DirectionMenu});
  ASSERT_EQ(learner.asked.size(), 8u);
  EXPECT_EQ(ReadBytes(out), kEsc6Line + std::string(33, ' ') + "TEST RESULTS\r\n\r\n" +
                                "The following vocabulary was missed:\r\n\r\n" + "the coffee" +
                                std::string(29, '.') + "le cafe\r\n" + "le cafe" +
                                std::string(32, '.') + "the coffee\r\n" + kSixLineEnds);
  EXPECT_EQ(s.Row(2), "       You answered 8 questions.  You got 6 correct.  You scored  75 %.");
  // On the screen nothing is folded.
  EXPECT_EQ(ScreenLine(s, 7), "the coffee" + std::string(23, '.') + "le caf\x82");
  EXPECT_EQ(ScreenLine(s, 8), "le caf\x82" + std::string(26, '.') + "the coffee");
  EXPECT_EQ(ScreenLine(s, 9), "");
}

}  // namespace
}  // namespace vocamira::test
