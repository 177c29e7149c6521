#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "history/memory_model.h"

// The figures are the reference's (ts-fsrs 5 with the model's settings) for
// the same answers; the oracle tier compares thousands of random histories,
// these are the cases whose figures say what the model is for.
namespace vocamira::history {
namespace {

constexpr std::int64_t kDay = 86400;
constexpr std::int64_t kHour = 3600;
constexpr std::int64_t kMinute = 60;
// 2027-01-04 00:00 UTC.
constexpr std::int64_t kJan4 = 1799020800;
constexpr std::int64_t kJan4At0900 = kJan4 + 9 * kHour;
constexpr std::int64_t kJan4At0010 = kJan4 + 10 * kMinute;
constexpr std::int64_t kJan4At2350 = kJan4 + 23 * kHour + 50 * kMinute;

// An answer, and the state it leaves: the interval in days from the answer.
struct Step {
  std::int64_t time;
  Rating rating;
  double stability;
  double difficulty;
  std::int64_t interval;
};

struct History {
  std::string name;
  std::vector<Step> steps;
};

// A failure names the case, not its bytes.
void PrintTo(const History& history, std::ostream* out) {
  *out << history.name;
}

std::string NameOf(const ::testing::TestParamInfo<History>& history) {
  return history.param.name;
}

class MemoryModel : public ::testing::TestWithParam<History> {};

TEST_P(MemoryModel, Steps) {
  const std::vector<Step>& steps = GetParam().steps;
  MemoryState state;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const Step& step = steps[i];
    SCOPED_TRACE("answer " + std::to_string(i + 1));
    state = i == 0 ? FirstAnswer(step.time, step.rating) : Next(state, step.time, step.rating);
    EXPECT_DOUBLE_EQ(state.stability, step.stability);
    EXPECT_DOUBLE_EQ(state.difficulty, step.difficulty);
    EXPECT_EQ(state.lastAnswer, step.time);
    EXPECT_EQ(state.due, step.time + step.interval * kDay);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MemoryModel,
    ::testing::Values(
        History{"FirstGood", {{kJan4At0900, Rating::Good, 2.3065, 2.11810397, 2}}},
        History{"FirstAgain", {{kJan4At0900, Rating::Again, 0.212, 6.4133, 1}}},
        // Each answered when it falls due; the lapse lowers the stability
        // and raises the difficulty, and the next right answer starts over
        // from there.
        History{"LapseAfterThreeRight",
                {{kJan4At0900, Rating::Good, 2.3065, 2.11810397, 2},
                 {kJan4At0900 + 2 * kDay, Rating::Good, 10.96433194, 2.11121424, 11},
                 {kJan4At0900 + 13 * kDay, Rating::Good, 46.28021494, 2.1043314, 46},
                 {kJan4At0900 + 59 * kDay, Rating::Again, 2.93258041, 7.38997579, 3},
                 {kJan4At0900 + 63 * kDay, Rating::Good, 8.83655492, 7.37781418, 9}}},
        // A year after a miss the lapse formula would give more stability
        // than the miss left: it is held to that, less the short-term
        // factor.
        History{"LapseAYearAfterAMiss",
                {{kJan4At0900, Rating::Again, 0.212, 6.4133, 1},
                 {kJan4At0900 + 365 * kDay, Rating::Again, 0.20176634, 8.80630447, 1}}},
        // No calendar day between them: the short-term stability, which a
        // right answer leaves as it was (the interval still grows by the
        // day a Good keeps above a Hard) and a wrong one shrinks.
        History{"SameUtcDay",
                {{kJan4At0010, Rating::Good, 2.3065, 2.11810397, 2},
                 {kJan4At2350, Rating::Good, 2.3065, 2.11121424, 3},
                 {kJan4At2350 + kMinute, Rating::Again, 0.77508398, 7.39223814, 1}}},
        // Twenty minutes apart, but on two UTC days: a day of memory.
        History{"AcrossMidnight",
                {{kJan4At2350, Rating::Good, 2.3065, 2.11810397, 2},
                 {kJan4At2350 + 20 * kMinute, Rating::Good, 7.31530068, 2.11121424, 7}}},
        // Missed, then right twice in one evening: still due within two days.
        History{"RightTwiceAfterAMiss",
                {{kJan4At2350 - 3 * kHour, Rating::Again, 0.212, 6.4133, 1},
                 {kJan4At2350 - 2 * kHour, Rating::Good, 0.24668919, 6.40211507, 2},
                 {kJan4At2350, Rating::Good, 0.28420636, 6.39094132, 2}}},
        // The reference refuses an answer before the last one; the model
        // takes one on an earlier day (a clock set back) as one of the same
        // day, and counts its interval from the time it was given.
        History{"ClockSetBack",
                {{kJan4At0900, Rating::Good, 2.3065, 2.11810397, 2},
                 {kJan4At0900 - 2 * kDay, Rating::Good, 2.3065, 2.11121424, 3}}}),
    NameOf);

// Right answers each when due: the stability reaches its cap of 36,500 days
// at the eleventh, and a Good is then due a day past the maximum interval,
// as the reference schedules it. A lapse there still comes back to weeks.
TEST(MemoryModelCap, GoodsWhenDueReachTheCap) {
  MemoryState state = FirstAnswer(kJan4At0900, Rating::Good);
  for (int i = 0; i < 9; ++i) state = Next(state, state.due, Rating::Good);
  EXPECT_DOUBLE_EQ(state.stability, 30394.12324404);
  EXPECT_EQ(state.due - state.lastAnswer, 30394 * kDay);

  state = Next(state, state.due, Rating::Good);
  EXPECT_DOUBLE_EQ(state.stability, 36500);
  EXPECT_DOUBLE_EQ(state.difficulty, 2.04951585);
  EXPECT_EQ(state.due - state.lastAnswer, 36501 * kDay);

  MemoryState kept = Next(state, state.due, Rating::Good);
  EXPECT_DOUBLE_EQ(kept.stability, 36500);
  EXPECT_DOUBLE_EQ(kept.difficulty, 2.0426947);
  EXPECT_EQ(kept.due - kept.lastAnswer, 36501 * kDay);

  MemoryState lapsed = Next(state, state.due, Rating::Again);
  EXPECT_DOUBLE_EQ(lapsed.stability, 24.82132647);
  EXPECT_DOUBLE_EQ(lapsed.difficulty, 7.3719583);
  EXPECT_EQ(lapsed.due - lapsed.lastAnswer, 25 * kDay);
}

// The retrievability after a first Good (stability 2.3065 days) counts whole
// periods of 24 hours since the answer, not calendar days: 1 until a full
// day has passed, also across a UTC midnight, and before the answer.
TEST(MemoryModelRecall, CountsWholeDaysSinceTheAnswer) {
  struct Probe {
    std::int64_t answered;
    std::int64_t after;
    double retrievability;
  };
  const Probe kProbes[] = {
      {kJan4At0900, -kHour, 1},
      {kJan4At0900, kHour, 1},
      {kJan4At0900, kDay - 1, 1},
      {kJan4At0900, kDay, 0.9468475},
      {kJan4At0900, 2 * kDay, 0.90949326},
      {kJan4At0900, 30 * kDay, 0.66752633},
      {kJan4At2350, 20 * kMinute, 1},
      {kJan4At2350, kDay, 0.9468475},
  };
  for (const Probe& probe : kProbes) {
    SCOPED_TRACE(std::to_string(probe.after) + " s after " + std::to_string(probe.answered));
    MemoryState state = FirstAnswer(probe.answered, Rating::Good);
    EXPECT_DOUBLE_EQ(Retrievability(state, probe.answered + probe.after), probe.retrievability);
  }
}

}  // namespace
}  // namespace vocamira::history
