#pragma once

// The history as the learner reads it: the chart (the calendar of the last
// weeks, the streaks, what is due, the retention, and each list's pairs and
// tests) and the table of the pairs. Pure functions of what was read, at the
// moment `now`.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "history/list_files.h"
#include "history/reading.h"

namespace vocamira::history {

struct ReportStyle {
  bool blocks = true;  // block characters (a UTF-8 locale), else plain ones
  bool color = false;  // a bar's colour tells how good the score is
};

// The tests and reviews drawn as bars, per list.
inline constexpr std::size_t kRecentTests = 10;
// A bar of 100 per cent.
inline constexpr int kBarCells = 20;
// A pair is known from this stability on (in days), in the weaker of the
// directions it was asked in; below it, it is being learnt.
inline constexpr double kKnownStability = 21;
// The days the retention is taken over: today and those before it.
inline constexpr int kRetentionDays = 30;

// The top of the chart, over the lists shown: the calendar of the last 12
// weeks, the current and the longest streak, the answers of today, the
// pairs due now, by the end of tomorrow and within the next 7 days (of
// `pairs`, those their lists still hold), and the share of right answers
// among the answers to pairs that were due, over the last 30 days.
std::string OverviewText(const std::map<std::int64_t, DayTally>& days,
                         const std::vector<PairHistory>& pairs, std::int64_t now,
                         ReportStyle style);

// One list of the chart: its pairs new (in its file, never asked), learning
// and known, its tests and reviews, and the last of them as bars.
struct ListChart {
  ListHistory list;
  std::optional<ListPairs> file;   // the pairs of its file; nothing without one
  std::vector<PairHistory> pairs;  // what the history has of its pairs
  std::vector<TestRecord> recent;  // its last tests and reviews, in order
};
std::string ListChartText(const ListChart& chart, ReportStyle style);

// For each list of `lists`, its pairs in each direction, the most missed
// first: missed of asked, the stability in days, the recall now, the due
// date and the last miss.
std::string WordsTables(const std::vector<ListHistory>& lists,
                        const std::vector<PairHistory>& pairs, std::int64_t now);

// The pairs in the order the most missed come first: misses against
// askings, then the ones missed most recently.
std::vector<PairHistory> SortedByMisses(std::vector<PairHistory> pairs);
// The pairs that were ever missed, the most missed first, at most `limit`.
std::vector<PairHistory> MostMissed(const std::vector<PairHistory>& pairs, std::size_t limit);

}  // namespace vocamira::history
