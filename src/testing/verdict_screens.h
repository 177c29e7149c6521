#pragma once

#include "app/shared_state.h"
#include "screen/screen.h"
#include "testing/question.h"

namespace vocamira {

// The verdict after a question, showing QuestionText and CorrectAnswer. In
// the ordinary test the right screen also counts the right answer.
void ShowRightScreen(Screen& screen, const QuestionState& question, TestState& test);
// Also shows GivenAnswer; the question's and the answer's frames share one
// outline.
void ShowWrongScreen(Screen& screen, const QuestionState& question);

}  // namespace vocamira
