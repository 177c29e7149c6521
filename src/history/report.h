#pragma once

// The history as the user reads it (a chart of the scores, a table of the
// pairs) and as other tools read it (CSV, JSON), and the choice of the pairs
// for a list of missed or due words. Pure functions of what was read.

#include <cstdint>
#include <string>
#include <vector>

#include "history/reading.h"

namespace vocamira::history {

struct ReportStyle {
  bool blocks = true;  // block characters (a UTF-8 locale), else plain ones
  bool color = false;  // a bar's colour tells how good the score is
};

// The tests shown as bars, one chart per list.
inline constexpr std::size_t kRecentTests = 10;
// A bar of 100 per cent.
inline constexpr int kBarCells = 20;

// For each list, in the order of `lists`: the tests taken, the first and
// last day, the last and the best score, and the scores of the recent
// tests as bars.
std::string ProgressCharts(const std::vector<std::string>& lists,
                           const std::vector<TestRecord>& tests, ReportStyle style);
// For each list, its pairs, the most missed first, with how often each was
// asked and missed in each direction and the day it was last missed.
std::string WordsTables(const std::vector<std::string>& lists,
                        const std::vector<PairHistory>& pairs);

std::string TestsCsv(const std::vector<TestRecord>& tests);
std::string PairsCsv(const std::vector<PairHistory>& pairs);
std::string TestsJson(const std::vector<TestRecord>& tests);
std::string PairsJson(const std::vector<PairHistory>& pairs);

// The pairs in the order the most missed come first: misses against
// askings, then the ones missed most recently.
std::vector<PairHistory> SortedByMisses(std::vector<PairHistory> pairs);
// The pairs that were ever missed, the most missed first, at most `limit`.
std::vector<PairHistory> MostMissed(const std::vector<PairHistory>& pairs, std::size_t limit);
// The pairs due on `today` (a LocalDay) or before, the longest overdue
// first, at most `limit`.
std::vector<PairHistory> DuePairs(const std::vector<PairHistory>& pairs, std::int64_t today,
                                  std::size_t limit);

}  // namespace vocamira::history
