#pragma once

#include <array>
#include <string>

#include "app/app.h"

namespace vocamira {

// The progress of one direction: the ordinary test's count and marks, and
// the review's missed list with its pending flags.
struct DirectionProgress {
  int& remaining;
  std::array<int, kListCapacity + 1>& marks;
  std::array<QuestionPair, kListCapacity + 1>& missed;
  int& missedCount;
  std::array<int, kListCapacity + 1>& pending;
  int& pendingCount;
};

DirectionProgress ProgressOf(SharedState& state, DirectionKind direction);

// The half of a pair that is asked, and the half that is expected.
const std::string& QuestionSide(const WordPair& pair, DirectionKind direction);
const std::string& AnswerSide(const WordPair& pair, DirectionKind direction);

DirectionKind OtherDirection(DirectionKind direction);

// Questions still to ask in `direction`: the remaining count in the
// ordinary test, the pending count in the review.
int QuestionsLeft(SharedState& state, DirectionKind direction);

// correct * 100 / answered to the nearest whole number, a half to the even
// neighbour; 0 before the first answer.
int RoundedScorePercent(int correct, int answered);

// "There are ... more words or phrases." on row 2, for the current direction.
void ShowRemainingLine(App& app);

}  // namespace vocamira
