#pragma once

// What the history tells of the lists of one folder: each test with its
// score, and each pair with how it fared.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "history/store.h"

namespace vocamira::history {

struct TestRecord {
  std::string list;  // NAME.EXT, UTF-8
  std::string language;
  bool review = false;
  std::int64_t first = 0;  // the first and the last answer
  std::int64_t last = 0;
  int answers = 0;
  int right = 0;
};

// Directions, as indexes of the per-direction counts.
enum Way { kToForeign = 0, kToEnglish = 1 };

// The Leitner boxes: a right answer moves a pair up one box, a wrong one back
// to the first; a pair is due again the given number of days after the day
// it was last answered.
inline constexpr std::array<int, 5> kBoxDays = {1, 2, 4, 8, 16};

struct PairHistory {
  std::string list;
  std::string language;
  std::string english;
  std::string foreign;
  std::array<int, 2> asked{};
  std::array<int, 2> missed{};
  std::int64_t lastMissed = 0;  // 0: never
  std::int64_t lastAnswered = 0;
  int box = 1;  // 1 to 5

  int totalAsked() const { return asked[0] + asked[1]; }
  int totalMissed() const { return missed[0] + missed[1]; }
};

struct FolderHistory {
  std::vector<TestRecord> tests;   // in the order they were taken
  std::vector<PairHistory> pairs;  // in the order first asked
};

// Everything recorded of the lists in `folder` (an absolute path).
FolderHistory ReadFolderHistory(Store& store, const std::string& folder);

// Answers and right ones as a whole percentage, rounded as the trainer
// rounds its score: to the nearest, a half to the even neighbour.
int ScorePercent(int right, int answers);

// The local calendar day of a time, counted from the epoch.
std::int64_t LocalDay(std::int64_t seconds);

// The day a pair is due again.
std::int64_t DueDay(const PairHistory& pair);

}  // namespace vocamira::history
