#include "history/summaries.h"

#include <algorithm>
#include <ctime>

#include "text/cp437.h"

namespace vocamira::history {

bool Tally(WayTally& way, const AnswerFacts& answer) {
  Rating rating = RatingOf(answer.right);
  bool due = way.memory && way.memory->due <= answer.answered;
  way.memory = way.memory ? Next(*way.memory, answer.answered, rating)
                          : FirstAnswer(answer.answered, rating);
  ++way.asked;
  if (!answer.right) {
    ++way.missed;
    way.lastMissed = answer.answered;
  }
  return due;
}

void TestTally::Add(const AnswerFacts& answer) {
  first = answers == 0 ? answer.answered : std::min(first, answer.answered);
  last = answers == 0 ? answer.answered : std::max(last, answer.answered);
  ++answers;
  if (answer.right) ++right;
  if (answer.multipleChoice) {
    ++multipleChoice;
  } else if (answer.exactChecking) {
    ++typedExact;
  }
  if (answer.toForeign) ++toForeign;
}

void DayTally::Add(const AnswerFacts& answer, bool due) {
  DayTally one{.answers = 1,
               .right = answer.right ? 1 : 0,
               .dueAnswers = due ? 1 : 0,
               .dueRight = due && answer.right ? 1 : 0};
  *this += one;
}

DayTally& DayTally::operator+=(const DayTally& other) {
  answers += other.answers;
  right += other.right;
  dueAnswers += other.dueAnswers;
  dueRight += other.dueRight;
  return *this;
}

std::string FoldedListName(const std::string& utf8) {
  return Cp437ToUtf8(FoldCase(Utf8ToCp437(utf8)));
}

std::int64_t LocalDay(std::int64_t seconds) {
  std::time_t when = static_cast<std::time_t>(seconds);
  std::tm local{};
  localtime_r(&when, &local);
  std::int64_t shifted = seconds + local.tm_gmtoff;
  return shifted >= 0 ? shifted / 86400 : (shifted - 86399) / 86400;
}

int ScorePercent(int right, int answers) {
  if (answers <= 0) return 0;
  int percent = right * 100 / answers;
  int rest = right * 100 % answers;
  if (2 * rest > answers || (2 * rest == answers && percent % 2 == 1)) ++percent;
  return percent;
}

}  // namespace vocamira::history
