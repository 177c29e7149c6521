#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "app/app.h"
#include "screen/scripted_terminal.h"
#include "testing/multiple_choice.h"

namespace vocamira {
namespace {

class MultipleChoiceTest : public ::testing::Test {
 protected:
  // English entries e1.. ; foreign entries as given.
  void Load(const std::vector<std::string>& foreign) {
    list.Clear();
    for (std::size_t i = 0; i < foreign.size(); ++i) {
      list.Append() = {"e" + std::to_string(i + 1), foreign[i]};
    }
    direction = DirectionKind::EnglishToForeign;
  }

  // Builds the choices for asking the pair at `index`, as the question loop does.
  void Build(int index) { Build(list[index].foreign); }
  void Build(const std::string& correctAnswer) {
    question.CorrectChoice = DrawCorrectChoice(app.random);
    question.CorrectAnswer = correctAnswer;
    question.Choices =
        BuildChoices(list, direction, app.random, question.CorrectChoice, question.CorrectAnswer);
  }

  std::vector<std::string> Choices() const {
    return {question.Choices.begin(), question.Choices.end()};
  }

  ScriptedTerminal terminal;
  App app{terminal, true};
  WordList list;
  DirectionKind direction = DirectionKind::None;
  QuestionState question;
};

TEST_F(MultipleChoiceTest, RightAnswerPlacesEven) {
  Load({"un", "deux", "trois", "quatre", "cinq", "six"});
  std::array<int, 4> atPlace{};
  int questions = 0;
  for (int seed = 0; seed < 60; ++seed) {
    app.random.Seed(seed);
    for (int q = 0; q < 50; ++q, ++questions) {
      Build(q % 6);
      int place = question.CorrectChoice;
      ASSERT_GE(place, 0);
      ASSERT_LE(place, 3);
      auto at = static_cast<std::size_t>(place);
      EXPECT_EQ(question.Choices[at], question.CorrectAnswer);
      ++atPlace[at];
    }
  }
  for (std::size_t place = 0; place < 4; ++place) {
    EXPECT_GT(atPlace[place], questions / 4 * 8 / 10) << "line " << place + 1;
    EXPECT_LT(atPlace[place], questions / 4 * 12 / 10) << "line " << place + 1;
  }
}

TEST_F(MultipleChoiceTest, NoTextOfferedTwice) {
  Load({"chat", "chat", "chien", "chien", "chat", "oiseau", "chien", "poisson"});
  std::set<std::string> listAnswers = {"chat", "chien", "oiseau", "poisson"};
  for (int seed = 0; seed < 60; ++seed) {
    app.random.Seed(seed);
    for (int index = 0; index < 8; ++index) {
      Build(index);
      std::vector<std::string> choices = Choices();
      std::set<std::string> different(choices.begin(), choices.end());
      EXPECT_EQ(different.size(), 4u) << "seed " << seed << ", entry " << index + 1;
      EXPECT_EQ(different, listAnswers);
      EXPECT_EQ(question.Choices[static_cast<std::size_t>(question.CorrectChoice)],
                list[index].foreign);
    }
  }
}

TEST_F(MultipleChoiceTest, FourDifferentAnswersAreAllShown) {
  Load({"un", "deux", "trois", "quatre"});
  for (int seed = 0; seed < 60; ++seed) {
    app.random.Seed(seed);
    Build(seed % 4);
    std::vector<std::string> choices = Choices();
    std::sort(choices.begin(), choices.end());
    EXPECT_EQ(choices, (std::vector<std::string>{"deux", "quatre", "trois", "un"}));
  }
}

TEST_F(MultipleChoiceTest, DistractorsFromTheAnswerSide) {
  Load({"un", "deux", "trois", "quatre"});
  direction = DirectionKind::ForeignToEnglish;
  app.random.Seed(7);
  Build(std::string("e2"));
  std::vector<std::string> choices = Choices();
  std::sort(choices.begin(), choices.end());
  EXPECT_EQ(choices, (std::vector<std::string>{"e1", "e2", "e3", "e4"}));
}

TEST_F(MultipleChoiceTest, NeedsFourDifferentAnswers) {
  Load({"chat", "chat", "chien", "oiseau", "chien"});
  EXPECT_FALSE(CanAskMultipleChoice(list, DirectionKind::EnglishToForeign));
  EXPECT_TRUE(CanAskMultipleChoice(list, DirectionKind::ForeignToEnglish));
  Load({"chat", "chat", "chien", "oiseau", "poisson"});
  EXPECT_TRUE(CanAskMultipleChoice(list, DirectionKind::EnglishToForeign));
  // Texts that differ only in capitals or blanks are different choices.
  Load({"chat", "Chat", "chat ", " chat"});
  EXPECT_TRUE(CanAskMultipleChoice(list, DirectionKind::EnglishToForeign));
}

TEST_F(MultipleChoiceTest, PromptTakesTheChosenLine) {
  Load({"un", "deux", "trois", "quatre"});
  question.Choices = {"un", "deux", "trois", "quatre"};
  terminal.Type({KeyCode::Char('0'), KeyCode::Char('5'), KeyCode::Char('a'),
                 KeyCode::Extended(keys::kF1), KeyCode::Char('3')});
  ASSERT_TRUE(ReadChoice(app.screen, question));
  EXPECT_EQ(question.GivenAnswer, "trois");
  EXPECT_EQ(terminal.keysLeft(), 0u);
  EXPECT_EQ(app.screen.model().RowText(21).substr(27, 26), "Which one do you choos3?  ");
  terminal.Type(KeyCode::Char(keys::kEsc));
  question.GivenAnswer = "";
  EXPECT_FALSE(ReadChoice(app.screen, question));
  EXPECT_EQ(question.GivenAnswer, "");
}

}  // namespace
}  // namespace vocamira
