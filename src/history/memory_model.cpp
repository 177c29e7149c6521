#include "history/memory_model.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace vocamira::history {
namespace {

// FSRS-6's default parameters, w0 to w20 in FSRS's own numbering:
//   w0-w3    the first stability after Again, Hard, Good and Easy
//   w4-w5    the first difficulty
//   w6-w7    the step of difficulty per rating, and its reversion to Easy's
//   w8-w10   the growth of stability at a recall
//   w11-w14  the stability after a lapse
//   w15-w16  the Hard penalty and the Easy bonus of a recall
//   w17-w19  the short-term stability, for answers no day apart
//   w20      the decay of the forgetting curve
constexpr std::array<double, 21> kWeights = {
    0.212,  1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194, 0.001,  1.8722, 0.1666, 0.796,
    1.4835, 0.0614, 0.2629, 1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542,
};

constexpr double kDesiredRetention = 0.9;
constexpr std::int64_t kMaximumInterval = 36500;  // days
constexpr double kLeastStability = 0.001;
constexpr double kGreatestStability = 36500;
constexpr double kLeastFirstStability = 0.1;
constexpr std::int64_t kDaySeconds = 86400;

double W(std::size_t index) {
  return kWeights[index];
}

double Grade(Rating rating) {
  return static_cast<int>(rating);
}

// The nearest whole number, a half going up, as the reference's arithmetic
// rounds (JavaScript's Math.round); std::round takes a negative half down.
double RoundHalfUp(double value) {
  double whole = std::floor(value);
  return value - whole >= 0.5 ? whole + 1 : whole;
}

double Round8(double value) {
  return RoundHalfUp(value * 1e8) / 1e8;
}

// At least `least`, then at most `greatest`: the reference's order, which
// decides where the two bounds cross (the stability after a lapse).
double Bound(double value, double least, double greatest) {
  return std::min(std::max(value, least), greatest);
}

std::int64_t FloorDiv(std::int64_t value, std::int64_t divisor) {
  std::int64_t quotient = value / divisor;
  return value % divisor < 0 ? quotient - 1 : quotient;
}

// The forgetting curve R(t) = (1 + factor * t / S)^decay, its factor chosen so
// that R(S) = 0.9, and the interval at the desired retention as a multiple
// of S (1 at a retention of 0.9, up to the rounding).
struct Curve {
  double decay = 0;
  double factor = 0;
  double intervalRatio = 0;
};

const Curve& ForgettingCurve() {
  static const Curve curve = [] {
    Curve made;
    made.decay = -W(20);
    made.factor = Round8(std::exp(std::log(0.9) / made.decay) - 1);
    made.intervalRatio = Round8((std::pow(kDesiredRetention, 1 / made.decay) - 1) / made.factor);
    return made;
  }();
  return curve;
}

double RetrievabilityAfter(std::int64_t days, double stability) {
  const Curve& curve = ForgettingCurve();
  return Round8(std::pow(1 + curve.factor * static_cast<double>(days) / stability, curve.decay));
}

std::int64_t IntervalDays(double stability) {
  auto days = static_cast<std::int64_t>(RoundHalfUp(stability * ForgettingCurve().intervalRatio));
  return std::min(std::max<std::int64_t>(days, 1), kMaximumInterval);
}

double FirstDifficulty(Rating rating) {
  return Round8(W(4) - std::exp((Grade(rating) - 1) * W(5)) + 1);
}

// Again and Hard raise the difficulty, Easy lowers it, by a step that shrinks
// as it nears 10; then it reverts a little towards Easy's first difficulty,
// so that Good answers alone bring it down slowly.
double NextDifficulty(double difficulty, Rating rating) {
  double step = -W(6) * (Grade(rating) - 3);
  double stepped = difficulty + Round8(step * (10 - difficulty) / 9);
  return Bound(Round8(W(7) * FirstDifficulty(Rating::Easy) + (1 - W(7)) * stepped), 1, 10);
}

// A recall a day or more after the last answer: the stability grows the more
// the easier the pair, the smaller the stability and the lower the
// retrievability had fallen.
double RecallStability(double stability, double difficulty, double retrievability, Rating rating) {
  double hardPenalty = rating == Rating::Hard ? W(15) : 1;
  double easyBonus = rating == Rating::Easy ? W(16) : 1;
  double growth = std::exp(W(8)) * (11 - difficulty) * std::pow(stability, -W(9)) *
                  (std::exp((1 - retrievability) * W(10)) - 1) * hardPenalty * easyBonus;
  return Round8(Bound(stability * (1 + growth), kLeastStability, kGreatestStability));
}

// A lapse a day or more after the last answer: a stability of its own, never
// above the old one less the short-term factor.
double LapseStability(double stability, double difficulty, double retrievability) {
  double forgotten =
      Round8(Bound(W(11) * std::pow(difficulty, -W(12)) * (std::pow(stability + 1, W(13)) - 1) *
                       std::exp((1 - retrievability) * W(14)),
                   kLeastStability, kGreatestStability));
  return Bound(Round8(stability / std::exp(W(17) * W(18))), kLeastStability, forgotten);
}

// Answers no day apart move the stability by a factor alone: Again shrinks
// it, the others never do, and the larger it is the less it moves. So three
// right answers of one evening are not three days of memory.
double SameDayStability(double stability, Rating rating) {
  double factor = std::pow(stability, -W(19)) * std::exp(W(17) * (Grade(rating) - 3 + W(18)));
  if (rating != Rating::Again) factor = std::max(factor, 1.0);
  return Round8(Bound(stability * factor, kLeastStability, kGreatestStability));
}

double NextStability(const MemoryState& state, std::int64_t days, double retrievability,
                     Rating rating) {
  if (days == 0) return SameDayStability(state.stability, rating);
  if (rating == Rating::Again) {
    return LapseStability(state.stability, state.difficulty, retrievability);
  }
  return RecallStability(state.stability, state.difficulty, retrievability, rating);
}

// The reference keeps the intervals of Hard, Good and Easy in order, each a
// day more than the one below it at least, so a Good's interval depends on
// what a Hard's would have been.
std::int64_t ReviewInterval(const MemoryState& state, std::int64_t days, double retrievability,
                            Rating rating) {
  auto intervalAs = [&](Rating as) {
    return IntervalDays(NextStability(state, days, retrievability, as));
  };
  if (rating == Rating::Again) return intervalAs(Rating::Again);
  std::int64_t good = intervalAs(Rating::Good);
  std::int64_t hard = std::min(intervalAs(Rating::Hard), good);
  if (rating == Rating::Hard) return hard;
  good = std::max(good, hard + 1);
  if (rating == Rating::Good) return good;
  return std::max(intervalAs(Rating::Easy), good + 1);
}

}  // namespace

std::int64_t UtcDaysBetween(std::int64_t from, std::int64_t to) {
  return FloorDiv(to, kDaySeconds) - FloorDiv(from, kDaySeconds);
}

MemoryState FirstAnswer(std::int64_t time, Rating rating) {
  double stability = std::max(W(static_cast<std::size_t>(rating) - 1), kLeastFirstStability);
  return {.stability = stability,
          .difficulty = Bound(FirstDifficulty(rating), 1, 10),
          .lastAnswer = time,
          .due = time + IntervalDays(stability) * kDaySeconds};
}

MemoryState Next(const MemoryState& state, std::int64_t time, Rating rating) {
  std::int64_t days = std::max<std::int64_t>(UtcDaysBetween(state.lastAnswer, time), 0);
  double retrievability = RetrievabilityAfter(days, state.stability);
  return {.stability = NextStability(state, days, retrievability, rating),
          .difficulty = NextDifficulty(state.difficulty, rating),
          .lastAnswer = time,
          .due = time + ReviewInterval(state, days, retrievability, rating) * kDaySeconds};
}

double Retrievability(const MemoryState& state, std::int64_t time) {
  std::int64_t elapsed = std::max<std::int64_t>(time - state.lastAnswer, 0);
  return RetrievabilityAfter(elapsed / kDaySeconds, state.stability);
}

}  // namespace vocamira::history
