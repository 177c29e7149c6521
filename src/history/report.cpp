#include "history/report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "history/calendar.h"
#include "history/due_pairs.h"
#include "history/text_columns.h"

namespace vocamira::history {
namespace {

struct BarGlyphs {
  const char* full;
  const char* half;
};
constexpr BarGlyphs kTestBlocks = {"\u2588", "\u258C"};
constexpr BarGlyphs kTestPlain = {"#", "+"};
// A review is drawn in a lighter shade, so it reads as what it is: a second
// go at the misses, not a test of the list.
constexpr BarGlyphs kReviewBlocks = {"\u2592", "\u2591"};
constexpr BarGlyphs kReviewPlain = {"=", "-"};

// Green from 80 per cent, yellow from 50, red below.
const char* ColorFor(int score) {
  return score >= 80 ? "\x1b[32m" : score >= 50 ? "\x1b[33m" : "\x1b[31m";
}

std::string Bar(int score, bool review, ReportStyle style) {
  const BarGlyphs& glyphs = review ? (style.blocks ? kReviewBlocks : kReviewPlain)
                                   : (style.blocks ? kTestBlocks : kTestPlain);
  int halves = (score * kBarCells * 2 + 50) / 100;
  std::string bar;
  for (int i = 0; i < halves / 2; ++i) bar += glyphs.full;
  if (halves % 2 == 1) bar += glyphs.half;
  std::string padding(static_cast<std::size_t>(kBarCells - (halves + 1) / 2), ' ');
  if (style.color && !bar.empty()) bar = ColorFor(score) + bar + "\x1b[0m";
  return bar + padding;
}

std::string Percent(int right, int of) {
  return std::to_string(ScorePercent(right, of)) + "%";
}

// How the test asked: "typed, exact, to French", "multiple choice, both
// ways", "review, typed, to English", "due pairs, ...", and whether it was
// left before its last question.
std::string TestDescription(const TestRecord& test) {
  const TestTally& tally = test.tally;
  std::string text = test.review ? "review, " : test.practice ? "due pairs, " : "";
  text += tally.multipleChoice == tally.answers ? "multiple choice"
          : tally.multipleChoice == 0           ? "typed"
                                                : "multiple choice and typed";
  // The review judges every answer exactly, whatever the checking was.
  if (tally.typed() > 0 && !test.review) {
    text += tally.typedExact == tally.typed() ? ", exact"
            : tally.typedExact == 0           ? ", forgiving"
                                              : ", exact and forgiving";
  }
  text += tally.toForeign == tally.answers ? ", to " + test.language
          : tally.toForeign == 0           ? std::string(", to English")
                                           : std::string(", both ways");
  int asked = test.questions();
  if (asked > tally.answers)
    text += "; left early, " + std::to_string(tally.answers) + " of " + std::to_string(asked) +
            " answered";
  return text;
}

std::string TestLine(const TestRecord& test, ReportStyle style) {
  char percent[8];
  std::snprintf(percent, sizeof percent, "%3d%%", test.score());
  return "  " + LocalDayAndTime(test.tally.first) + "  " + Bar(test.score(), test.review, style) +
         " " + percent + "  " + std::to_string(test.tally.right) + " of " +
         std::to_string(test.tally.answers) + "  " + TestDescription(test) + "\n";
}

// The weaker direction's stability, of the directions asked.
double WeakerStability(const PairHistory& pair) {
  double weakest = -1;
  for (const WayTally& way : pair.tally.ways) {
    if (way.memory && (weakest < 0 || way.memory->stability < weakest))
      weakest = way.memory->stability;
  }
  return weakest;
}

// "50 pairs: 12 new, 30 learning, 8 known", by the list's file where it has
// one, else by what was asked of it.
std::string PairsLine(const ListChart& chart) {
  int learning = 0;
  int known = 0;
  int asked = 0;
  ListPairs recorded;
  for (const PairHistory& pair : chart.pairs) {
    if (chart.file && !chart.file->contains({pair.english, pair.foreign})) continue;
    recorded.insert({pair.english, pair.foreign});
    ++asked;
    ++(WeakerStability(pair) >= kKnownStability ? known : learning);
  }
  std::string counts = std::to_string(learning) + " learning, " + std::to_string(known) + " known";
  if (!chart.file)
    return "no such list in this folder now; of its " + Plural(asked, "pair") + " asked, " + counts;
  int fresh = static_cast<int>(chart.file->size()) - static_cast<int>(recorded.size());
  return Plural(static_cast<int>(chart.file->size()), "pair") + ": " + std::to_string(fresh) +
         " new, " + counts;
}

// The tests and reviews taken, the days, the last and the best score.
std::string TestsLine(const ListChart& chart) {
  const ListTally& tally = chart.list.tally;
  std::string text = "  " + Plural(tally.tests, "test");
  if (tally.reviews > 0) text += " and " + Plural(tally.reviews, "review");
  if (tally.tests == 0) return text + ", no test yet\n";
  text += ", " + LocalDate(tally.first) + " to " + LocalDate(tally.last);
  auto last = std::find_if(chart.recent.rbegin(), chart.recent.rend(),
                           [](const TestRecord& test) { return !test.review; });
  if (last != chart.recent.rend()) text += "; last score " + std::to_string(last->score()) + "%";
  return text + ", best " + std::to_string(chart.list.best) + "%\n";
}

struct DueCounts {
  int now = 0;
  int byTomorrow = 0;  // after now, by the end of tomorrow
  int inAWeek = 0;     // after now, by the end of the 7th day from today
};

DueCounts CountDue(const std::vector<PairHistory>& pairs, std::int64_t now) {
  std::int64_t today = LocalDay(now);
  std::int64_t afterTomorrow = StartOfLocalDay(today + 2);
  std::int64_t afterTheWeek = StartOfLocalDay(today + 8);
  DueCounts counts;
  for (const PairHistory& pair : pairs) {
    std::optional<std::int64_t> due = DueTime(pair);
    if (!due) continue;
    if (*due <= now) {
      ++counts.now;
      continue;
    }
    if (*due < afterTomorrow) ++counts.byTomorrow;
    if (*due < afterTheWeek) ++counts.inAWeek;
  }
  return counts;
}

std::string RetentionLine(const std::map<std::int64_t, DayTally>& days, std::int64_t today) {
  DayTally recent;
  for (auto it = days.lower_bound(today - (kRetentionDays - 1)); it != days.end(); ++it) {
    if (it->first <= today) recent += it->second;
  }
  std::string text = "Retention, last " + std::to_string(kRetentionDays) + " days: ";
  if (recent.dueAnswers == 0) return text + "no answers to pairs that were due yet\n";
  return text + Percent(recent.dueRight, recent.dueAnswers) + " (" +
         std::to_string(recent.dueRight) + " right of " + Plural(recent.dueAnswers, "answer") +
         " to pairs that were due)\n";
}

std::string MissedOfAsked(const PairHistory& pair, Way way) {
  const WayTally& tally = pair.way(way);
  return std::to_string(tally.missed) + "/" + std::to_string(tally.asked);
}

std::string StabilityText(const WayTally& way) {
  if (!way.memory) return "-";
  char text[32];
  std::snprintf(text, sizeof text, "%.1f days", way.memory->stability);
  return text;
}

std::string RecallText(const WayTally& way, std::int64_t now) {
  if (!way.memory) return "-";
  return std::to_string(std::lround(Retrievability(*way.memory, now) * 100)) + "%";
}

std::string DueText(const WayTally& way) {
  return way.memory ? LocalDate(way.memory->due) : "-";
}

std::string MissedText(const WayTally& way) {
  return way.lastMissed == 0 ? "-" : LocalDate(way.lastMissed);
}

std::string WordsTable(const ListHistory& list, std::vector<PairHistory> mine, std::int64_t now) {
  mine = SortedByMisses(std::move(mine));
  const std::string& language = list.language;
  std::vector<std::string> headings = {"English",   language, "direction", "missed/asked",
                                       "stability", "recall", "due",       "last missed"};
  TextColumns table(headings);
  for (const PairHistory& pair : mine) {
    for (Way way : {kToForeign, kToEnglish}) {
      const WayTally& tally = pair.way(way);
      bool first = way == kToForeign;
      table.AddRow({first ? pair.english : "", first ? pair.foreign : "",
                    way == kToForeign ? "to " + language : "to English", MissedOfAsked(pair, way),
                    StabilityText(tally), RecallText(tally, now), DueText(tally),
                    MissedText(tally)});
    }
  }
  return list.name + " (" + language + "): each pair in each direction, the most missed first\n" +
         table.Text("  ");
}

}  // namespace

std::string OverviewText(const std::map<std::int64_t, DayTally>& days,
                         const std::vector<PairHistory>& pairs, std::int64_t now,
                         ReportStyle style) {
  std::int64_t today = LocalDay(now);
  Streaks streaks = StreaksOf(days, today);
  auto todays = days.find(today);
  int answersToday = todays == days.end() ? 0 : todays->second.answers;
  DueCounts due = CountDue(pairs, now);
  return "Answers in the last " + std::to_string(kCalendarWeeks) + " weeks:\n" +
         CalendarText(days, today, style.blocks) + "Streak: " + Plural(streaks.current, "day") +
         " (longest " + std::to_string(streaks.longest) +
         "). Answers today: " + std::to_string(answersToday) + ".\n" +
         "Pairs due: " + std::to_string(due.now) + " now, " + std::to_string(due.byTomorrow) +
         " more by the end of tomorrow, " + std::to_string(due.inAWeek) + " more within 7 days.\n" +
         RetentionLine(days, today);
}

std::string ListChartText(const ListChart& chart, ReportStyle style) {
  std::string text = chart.list.name + " (" + chart.list.language + "): " + PairsLine(chart) +
                     "\n" + TestsLine(chart);
  for (const TestRecord& test : chart.recent) text += TestLine(test, style);
  return text;
}

std::string WordsTables(const std::vector<ListHistory>& lists,
                        const std::vector<PairHistory>& pairs, std::int64_t now) {
  std::string text;
  for (const ListHistory& list : lists) {
    std::vector<PairHistory> mine;
    for (const PairHistory& pair : pairs) {
      if (pair.list == list.name) mine.push_back(pair);
    }
    if (!text.empty()) text += "\n";
    text += WordsTable(list, std::move(mine), now);
  }
  return text;
}

std::vector<PairHistory> SortedByMisses(std::vector<PairHistory> pairs) {
  std::stable_sort(pairs.begin(), pairs.end(), [](const PairHistory& a, const PairHistory& b) {
    // a's share of misses above b's, without division.
    long long left = static_cast<long long>(a.totalMissed()) * b.totalAsked();
    long long right = static_cast<long long>(b.totalMissed()) * a.totalAsked();
    if (left != right) return left > right;
    if (a.totalMissed() != b.totalMissed()) return a.totalMissed() > b.totalMissed();
    return a.lastMissed() > b.lastMissed();
  });
  return pairs;
}

std::vector<PairHistory> MostMissed(const std::vector<PairHistory>& pairs, std::size_t limit) {
  std::vector<PairHistory> missed;
  for (const PairHistory& pair : pairs) {
    if (pair.totalMissed() > 0) missed.push_back(pair);
  }
  missed = SortedByMisses(std::move(missed));
  if (missed.size() > limit) missed.resize(limit);
  return missed;
}

}  // namespace vocamira::history
