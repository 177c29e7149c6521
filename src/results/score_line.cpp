#include "results/score_line.h"

#include <string>

namespace vocamira {

void ShowScoreLine(App& app) {
  const SharedState& state = app.state;
  if (state.TestList.WordCount == 0) return;
  Screen& screen = app.screen;
  screen.Clear();
  screen.MoveTo(2, 8);
  // The number items bring their own blanks, which space the line.
  if (state.QuestionsAnswered != 1) {
    screen.Print("You answered" + IntegerItem(state.QuestionsAnswered) + "questions." +
                 "  You got" + IntegerItem(state.CorrectAnswers) + "correct. ");
  } else {
    screen.Print("You answered 1 question." + IntegerItem(state.CorrectAnswers) +
                 "was answered correctly. ");
  }
  screen.PrintLine(" You scored " + NumberItem(state.ScorePercent) + "%.");
}

}  // namespace vocamira
