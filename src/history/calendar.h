#pragma once

// The days of the chart: local calendar days as numbers counted from the
// epoch (LocalDay), turned into dates, weeks and streaks by arithmetic on
// the numbers alone, so a daylight-saving change (a day of 23 or 25 hours)
// and a month's end are days like any other.

#include <cstdint>
#include <map>
#include <string>

#include "history/summaries.h"

namespace vocamira::history {

struct CivilDate {
  int year = 0;
  int month = 0;  // 1 to 12
  int day = 0;    // 1 to 31
};
CivilDate DateOfDay(std::int64_t day);
// Monday 0 to Sunday 6.
int WeekdayOfDay(std::int64_t day);
// The time at which the local day begins (its first second, where a
// daylight-saving change skips midnight).
std::int64_t StartOfLocalDay(std::int64_t day);

// Days with at least one answer, in a row: the current run, which ends
// today or, while today has none yet, yesterday; and the longest.
struct Streaks {
  int current = 0;
  int longest = 0;
};
Streaks StreaksOf(const std::map<std::int64_t, DayTally>& days, std::int64_t today);

// The weeks of the calendar, the current one last.
inline constexpr int kCalendarWeeks = 12;

// The last 12 weeks: a row per weekday from Monday, a column per week (the
// month's name above the week it begins in), each day shaded by its
// answers, the days after today blank; then the key to the shades. Block
// characters (light shade for a day without answers), or " .:#".
std::string CalendarText(const std::map<std::int64_t, DayTally>& days, std::int64_t today,
                         bool blocks);

}  // namespace vocamira::history
