#pragma once

// The memory model: how well a pair is remembered in one direction, and when
// it is worth asking again. It is FSRS-6 (the Free Spaced Repetition
// Scheduler, version 6) with its 21 default parameters, scheduled as its
// reference implementation, ts-fsrs 5, schedules with a desired retention of
// 0.9, no learning and no relearning steps, no fuzz and a maximum interval of
// 36,500 days. The oracle tier (tests/oracle) replays random answers through
// both and holds the model to the reference's figures.
//
// Pure: no store, no clock, no I/O. A pair's state in a direction begins at
// its first answer (FirstAnswer) and moves on with each answer after it
// (Next); what was never answered has no state. The trainer rates a right
// answer Good and a wrong one Again (RatingOf); Hard and Easy are FSRS's other
// two ratings, which a Good's interval depends on all the same.
//
// Time. Times are seconds since the epoch. Between two answers the model
// counts whole UTC calendar days, as the reference does, not periods of 24
// hours: answers at 23:50 and at 00:10 UTC the next day are a day apart, at
// 00:10 and 23:50 of one UTC day none. An answer no day after the one before
// takes FSRS's short-term stability (a small step, nothing like a day of
// memory). An answer on a UTC day before the last one (a clock set back) is
// taken as one of the same day; the reference refuses it. The retrievability
// at a moment counts whole periods of 24 hours since the last answer, as the
// reference's does.
//
// Figures. Each stability, difficulty and retrievability, and the curve's
// factor and the interval's ratio to the stability, is rounded to 8 decimals
// as it is computed, as the reference rounds them: the figures are the
// reference's to the last place, and so are the days of every interval. An
// interval is whole days of 24 hours from the answer, at least 1 and at most
// 36,500; a Good is always at least a day more than a Hard would have been,
// so at the cap it is 36,501, as the reference schedules it.

#include <cstdint>

namespace vocamira::history {

// FSRS's ratings of an answer, numbered as FSRS numbers them.
enum class Rating { Again = 1, Hard = 2, Good = 3, Easy = 4 };

constexpr Rating RatingOf(bool right) {
  return right ? Rating::Good : Rating::Again;
}

struct MemoryState {
  double stability = 0;   // days until the retrievability falls to 90%
  double difficulty = 0;  // from 1 to 10
  std::int64_t lastAnswer = 0;
  std::int64_t due = 0;  // when the retrievability is expected at 90%
  bool operator==(const MemoryState&) const = default;
};

// The state after a pair's first answer in a direction, given at `time`.
MemoryState FirstAnswer(std::int64_t time, Rating rating);

// The state after an answer at `time` to a pair in `state`.
MemoryState Next(const MemoryState& state, std::int64_t time, Rating rating);

// The probability of recall at `time`, from 0 to 1 (1 up to a day after the
// last answer, and at any time before it).
double Retrievability(const MemoryState& state, std::int64_t time);

// The UTC calendar days from one time to a later one (negative for an
// earlier one).
std::int64_t UtcDaysBetween(std::int64_t from, std::int64_t to);

}  // namespace vocamira::history
