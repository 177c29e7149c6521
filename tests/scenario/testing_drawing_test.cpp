#include "app/random.h"
#include "harness.h"
#include "testing/test_setup.h"
#include "testing_learner.h"

namespace vocamira::test {
namespace {

const std::vector<TestPair> kList = {
    {"house", "la maison"}, {"dog", "le chien"}, {"cat", "le chat"}, {"bird", "l'oiseau"}};

// Three of four asked towards French: the drawing must go on until the last
// one comes up, showing "working..." each time.
class Drawing : public ::testing::TestWithParam<TestTypeKind> {
 protected:
  void SetUp() override {
    LoadTestListDirectly(s, kList, GetParam());
    for (std::size_t i = 0; i < 3; ++i) {
      s.app.state.test.ToForeign.Mark[i] = i == 1 ? AnswerMark::Missed : AnswerMark::Right;
    }
    s.app.state.test.ToForeign.Remaining = 1;
    s.terminal.onShow = [this](const ScreenModel& model) {
      if (model.RowText(6).substr(59, 10) == "working...") ++workingShown;
    };
  }
  Scenario s;
  int workingShown = 0;
};

TEST_P(Drawing, RedrawsUntilAnUnaskedEntry) {
  bool choice = GetParam() == TestTypeKind::MultipleChoice;
  for (std::uint32_t seed = 0; seed < 20; ++seed) {
    workingShown = 0;
    s.app.random.Seed(seed);
    Random mirror;
    mirror.Seed(seed);
    int draws = 0;
    int correctLine = 0;
    for (;;) {
      ++draws;
      int index = mirror.Index(4);
      if (choice) correctLine = mirror.Index(4) + 1;
      if (index == 3) break;
    }
    s.Type({key::Char('2')});
    ASSERT_TRUE(s.Run({DirectionMenu}));
    EXPECT_EQ(workingShown, draws) << "seed " << seed;
    EXPECT_EQ(QuestionOnScreen(s), "bird");
    // The line of the right answer is the one drawn with the accepted entry.
    if (choice) {
      EXPECT_EQ(LineShowing(s, "l'oiseau"), correctLine) << "seed " << seed;
    }
  }
}

TEST_P(Drawing, WorkingLabelFramedAtRowSix) {
  s.terminal.onShow = [this](const ScreenModel& model) {
    if (workingShown++ > 0) return;
    EXPECT_EQ(model.RowText(6).substr(57, 13), "\xB3 working...\xB3");
    EXPECT_EQ(static_cast<int>(model.At(5, 58).ch), 218);
    EXPECT_EQ(static_cast<int>(model.At(7, 70).ch), 217);
    EXPECT_EQ(model.At(6, 60).fg, 0);
    EXPECT_EQ(model.At(6, 60).bg, 1);
  };
  s.Type({key::Char('2')});
  ASSERT_TRUE(s.Run({DirectionMenu}));
  EXPECT_GT(workingShown, 0);
}

INSTANTIATE_TEST_SUITE_P(BothTypes, Drawing,
                         ::testing::Values(TestTypeKind::TypedAnswers,
                                           TestTypeKind::MultipleChoice));

}  // namespace
}  // namespace vocamira::test
