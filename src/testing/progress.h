#pragma once

#include <string>

#include "app/app.h"

namespace vocamira {

// The half of a pair that is asked, and the half that is expected.
const std::string& QuestionSide(const WordPair& pair, DirectionKind direction);
const std::string& AnswerSide(const WordPair& pair, DirectionKind direction);

DirectionKind OtherDirection(DirectionKind direction);

// Questions still to ask in `direction`: the remaining count in the
// ordinary test, the pending count in the review.
int QuestionsLeft(const TestState& test, DirectionKind direction);

// correct * 100 / answered to the nearest whole number, a half to the even
// neighbour; 0 before the first answer.
int RoundedScorePercent(int correct, int answered);

// "There are ... more words or phrases." on row 2, for the current direction.
void ShowRemainingLine(Screen& screen, const TestState& test);

}  // namespace vocamira
