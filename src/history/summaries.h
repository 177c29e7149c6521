#pragma once

// What the store keeps beside the answers, so that a report reads a row per
// list, per test, per pair and per day instead of every answer: the tallies
// and the memory state that each answer moves on.
//
// Pure: the store applies these to the rows an answer touches, in the
// transaction that records it, and to every answer of a store of version 2
// at once when it steps that store up (in the order the answers were
// recorded). So a store stepped up holds what recording its answers would
// have made.
//
// Days are local calendar days (LocalDay) of the process that records the
// answer: a learner's day is the one they lived, whatever the zone of the
// program that reads the history later.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "history/memory_model.h"
#include "history/store.h"

namespace vocamira::history {

// Directions, as indexes of the per-direction tallies.
enum Way { kToForeign = 0, kToEnglish = 1 };

inline Way WayOf(bool toForeign) {
  return toForeign ? kToForeign : kToEnglish;
}

// A pair in one direction: how often it was asked and missed, when it was
// last missed, and its memory state, which it has from its first answer.
struct WayTally {
  int asked = 0;
  int missed = 0;
  std::int64_t lastMissed = 0;  // 0: never
  std::optional<MemoryState> memory;
  bool operator==(const WayTally&) const = default;
};

// Moves the direction on by the answer: right is FSRS's Good, wrong its
// Again. True when the pair was due in that direction as it was answered
// (it had a state and its due time had come), as the retention counts it.
bool Tally(WayTally& way, const AnswerFacts& answer);

struct PairTally {
  std::array<WayTally, 2> ways;  // by Way
  bool operator==(const PairTally&) const = default;
};

// A test or a review, as its answers have made it.
struct TestTally {
  std::int64_t first = 0;  // the first and the last answer
  std::int64_t last = 0;
  int answers = 0;
  int right = 0;
  int multipleChoice = 0;  // answers chosen among four
  int typedExact = 0;      // typed answers judged exactly
  int toForeign = 0;       // answers from English to the foreign language
  bool operator==(const TestTally&) const = default;

  void Add(const AnswerFacts& answer);
  int typed() const { return answers - multipleChoice; }
};

// What the answers of a day (of a list, or of a folder) came to.
struct DayTally {
  int answers = 0;
  int right = 0;
  int dueAnswers = 0;  // answers to a pair due in that direction
  int dueRight = 0;
  bool operator==(const DayTally&) const = default;

  void Add(const AnswerFacts& answer, bool due);
  DayTally& operator+=(const DayTally& other);
};

// A list's tests and reviews, and its first and last answer.
struct ListTally {
  int tests = 0;
  int reviews = 0;
  std::int64_t first = 0;
  std::int64_t last = 0;
  bool operator==(const ListTally&) const = default;
};

// A list's name as the store keys it: the trainer matches names without
// regard to case, so "FOOD.frn" and "food.frn" are one list (UTF-8).
std::string FoldedListName(const std::string& utf8);

// The local calendar day of a time, counted from the epoch.
std::int64_t LocalDay(std::int64_t seconds);

// Answers and right ones as a whole percentage, rounded as the trainer
// rounds its score: to the nearest, a half to the even neighbour.
int ScorePercent(int right, int answers);

}  // namespace vocamira::history
