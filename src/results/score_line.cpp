#include "results/score_line.h"

#include <string>

namespace vocamira {

void ShowScoreLine(Screen& screen, const TestState& test, int wordCount) {
  if (wordCount == 0) return;
  screen.Clear();
  screen.MoveTo(2, 8);
  // The number items bring their own blanks, which space the line.
  if (test.QuestionsAnswered != 1) {
    screen.Print("You answered" + IntegerItem(test.QuestionsAnswered) + "questions." + "  You got" +
                 IntegerItem(test.CorrectAnswers) + "correct. ");
  } else {
    screen.Print("You answered 1 question." + IntegerItem(test.CorrectAnswers) +
                 "was answered correctly. ");
  }
  screen.PrintLine(" You scored " + NumberItem(test.ScorePercent) + "%.");
}

}  // namespace vocamira
