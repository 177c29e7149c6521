#include "history/calendar.h"

#include <algorithm>
#include <array>
#include <ctime>

namespace vocamira::history {
namespace {

// The shades, by the fewest answers that give each; a day of none takes the
// first.
struct Shade {
  int fewest;
  const char* block;
  char plain;
};
constexpr std::array<Shade, 4> kShades = {{
    {0, "\u2591", ' '},
    {1, "\u2592", '.'},
    {20, "\u2593", ':'},
    {50, "\u2588", '#'},
}};

constexpr std::array<const char*, 7> kWeekdays = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// Each week takes a cell and a blank.
constexpr std::size_t kColumnWidth = 2;
constexpr std::int64_t kWeekDays = 7;
constexpr const char* kIndent = "     ";

const Shade& ShadeOf(int answers) {
  const Shade* chosen = &kShades.front();
  for (const Shade& shade : kShades) {
    if (answers >= shade.fewest) chosen = &shade;
  }
  return *chosen;
}

std::string Glyph(const Shade& shade, bool blocks) {
  return blocks ? shade.block : std::string(1, shade.plain);
}

int AnswersOn(const std::map<std::int64_t, DayTally>& days, std::int64_t day) {
  auto found = days.find(day);
  return found == days.end() ? 0 : found->second.answers;
}

// The month's name above the first week that begins in it, where it leaves
// room after the last name.
std::string MonthsLine(std::int64_t firstMonday) {
  std::string line = kIndent;
  int shown = -1;
  for (int week = 0; week < kCalendarWeeks; ++week) {
    CivilDate date = DateOfDay(firstMonday + kWeekDays * week);
    std::size_t at = std::char_traits<char>::length(kIndent) + kColumnWidth * week;
    if (date.month == shown || line.size() > at) continue;
    line.append(at - line.size(), ' ').append(kMonths[static_cast<std::size_t>(date.month - 1)]);
    shown = date.month;
  }
  return line + "\n";
}

std::string KeyLine(bool blocks) {
  std::string line = kIndent;
  const char* words[] = {"none", "1 to 19", "20 to 49", "50 or more answers"};
  for (std::size_t i = 0; i < kShades.size(); ++i) {
    // A blank says nothing of itself.
    if (!blocks && i == 0) continue;
    if (line.size() > std::char_traits<char>::length(kIndent)) line += "   ";
    line += Glyph(kShades[i], blocks) + " " + words[i];
  }
  return line + "\n";
}

}  // namespace

// Howard Hinnant's days_to_civil: the proleptic Gregorian date of a day
// counted from 1970-01-01.
CivilDate DateOfDay(std::int64_t day) {
  std::int64_t z = day + 719468;
  std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  std::int64_t dayOfEra = z - era * 146097;
  std::int64_t yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
  int dayOfMonth = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
  int month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
  int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
  return {year, month, dayOfMonth};
}

int WeekdayOfDay(std::int64_t day) {
  // 1970-01-01 was a Thursday.
  std::int64_t weekday = (day + 3) % 7;
  return static_cast<int>(weekday < 0 ? weekday + 7 : weekday);
}

std::int64_t StartOfLocalDay(std::int64_t day) {
  CivilDate date = DateOfDay(day);
  std::tm parts{};
  parts.tm_year = date.year - 1900;
  parts.tm_mon = date.month - 1;
  parts.tm_mday = date.day;
  parts.tm_isdst = -1;
  std::int64_t start = std::mktime(&parts);
  // Where midnight does not exist, mktime gives a time of the day before or
  // after it; the day begins at the first second that is of it.
  while (LocalDay(start) < day) start += 3600;
  while (LocalDay(start - 1) >= day) start -= 3600;
  return start;
}

Streaks StreaksOf(const std::map<std::int64_t, DayTally>& days, std::int64_t today) {
  Streaks streaks;
  int run = 0;
  std::int64_t previous = 0;
  for (const auto& [day, tally] : days) {
    if (tally.answers == 0 || day > today) continue;
    run = run > 0 && day == previous + 1 ? run + 1 : 1;
    previous = day;
    streaks.longest = std::max(streaks.longest, run);
  }
  if (run > 0 && previous >= today - 1) streaks.current = run;
  return streaks;
}

std::string CalendarText(const std::map<std::int64_t, DayTally>& days, std::int64_t today,
                         bool blocks) {
  std::int64_t firstMonday = today - WeekdayOfDay(today) - kWeekDays * (kCalendarWeeks - 1);
  std::string text = MonthsLine(firstMonday);
  for (int weekday = 0; weekday < 7; ++weekday) {
    std::string row = std::string(kWeekdays[static_cast<std::size_t>(weekday)]) + "  ";
    for (int week = 0; week < kCalendarWeeks; ++week) {
      std::int64_t day = firstMonday + kWeekDays * week + weekday;
      if (day > today) break;
      if (week > 0) row += ' ';
      row += Glyph(ShadeOf(AnswersOn(days, day)), blocks);
    }
    while (!row.empty() && row.back() == ' ') row.pop_back();
    text += row + "\n";
  }
  return text + KeyLine(blocks);
}

}  // namespace vocamira::history
