/*
 * Maps a direction to the asked and the expected side of a pair, counts what is left to ask and
 * rounds the score.
 */
#include "testing/progress.h"

namespace vocamira {

const std::string& QuestionSide(const WordPair& pair, DirectionKind direction) {
  return direction == DirectionKind::EnglishToForeign ? pair.english : pair.foreign;
}

const std::string& AnswerSide(const WordPair& pair, DirectionKind direction) {
  return direction == DirectionKind::EnglishToForeign ? pair.foreign : pair.english;
}

DirectionKind OtherDirection(DirectionKind direction) {
  return direction == DirectionKind::EnglishToForeign ? DirectionKind::ForeignToEnglish
                                                      : DirectionKind::EnglishToForeign;
}

int QuestionsLeft(const TestState& test, DirectionKind direction) {
  const DirectionState& progress = test.In(direction);
  return test.TestMode == TestModeKind::MissedReview ? progress.PendingCount : progress.Remaining;
}

int RoundedScorePercent(int correct, int answered) {
  if (answered <= 0) return 0;
  long scaled = static_cast<long>(correct) * 100;
  long quotient = scaled / answered;
  // Doubling the rest compares it with one half without fractions. For 2 of 3, 200 / 3 is 66 rest
  // 2, and 4 > 3 gives 67. For 1 of 8, 100 / 8 is 12 rest 4, a tie that stays at the even 12,
  // while 3 of 8 ties at 37 and goes up to 38.
  long twiceRest = (scaled % answered) * 2;
  if (twiceRest > answered || (twiceRest == answered && quotient % 2 == 1)) ++quotient;
  return static_cast<int>(quotient);
}

void ShowRemainingLine(Screen& screen, const TestState& test) {
  screen.Colors(role::kQuestionScreen);
  int left = QuestionsLeft(test, test.Direction);
  std::string line;
  if (left == 1) {
    line = "      There is 1 more word or phrase.    ";
  } else if (left > 1) {
    line = "   There are " + IntegerItem(left) + " more words or phrases.";
  } else {
    line = "   There are no more words or phrases.";
  }
  screen.PrintLineAt(2, 19, line);
  screen.BoxColors();
}

}  // namespace vocamira
