#include "testing/progress.h"

namespace vocamira {

DirectionProgress ProgressOf(SharedState& s, DirectionKind direction) {
  if (direction == DirectionKind::EnglishToForeign) {
    return {s.RemainingToForeign,   s.MarkToForeign,    s.MissedToForeign,
            s.MissedToForeignCount, s.PendingToForeign, s.PendingToForeignCount};
  }
  return {s.RemainingToEnglish,   s.MarkToEnglish,    s.MissedToEnglish,
          s.MissedToEnglishCount, s.PendingToEnglish, s.PendingToEnglishCount};
}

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

int QuestionsLeft(SharedState& state, DirectionKind direction) {
  DirectionProgress progress = ProgressOf(state, direction);
  return state.TestMode == TestModeKind::MissedReview ? progress.pendingCount : progress.remaining;
}

int RoundedScorePercent(int correct, int answered) {
  if (answered <= 0) return 0;
  long scaled = static_cast<long>(correct) * 100;
  long quotient = scaled / answered;
  long twiceRest = (scaled % answered) * 2;
  if (twiceRest > answered || (twiceRest == answered && quotient % 2 == 1)) ++quotient;
  return static_cast<int>(quotient);
}

void ShowRemainingLine(App& app) {
  Screen& screen = app.screen;
  screen.Colors({0, 3}, {15, 0});
  int left = QuestionsLeft(app.state, app.state.Direction);
  std::string line;
  if (left == 1) {
    line = "      There is 1 more word or phrase.    ";
  } else if (left > 1) {
    line = "   There are " + IntegerItem(left) + " more words or phrases.";
  } else {
    line = "   There are no more words or phrases.";
  }
  screen.PrintLineAt(2, 19, line);
  screen.Colors({15, 1}, {0, 15});
}

}  // namespace vocamira
