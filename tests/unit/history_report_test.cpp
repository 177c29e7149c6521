#include <gtest/gtest.h>

#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "fixtures.h"
#include "history/calendar.h"
#include "history/exports.h"
#include "history/reading.h"
#include "history/report.h"
#include "history/store.h"

namespace vocamira::history {
namespace {

using vocamira::test::ScopedEnv;
using vocamira::test::TempDir;

// The reports' days and dates are local; each test names its zone.
class HistoryReport : public ::testing::Test {
 protected:
  explicit HistoryReport(const char* zone = "UTC") : tz_("TZ", zone) { tzset(); }
  ~HistoryReport() override { tzset(); }

 private:
  ScopedEnv tz_;
};

// 2026-12-20 09:15 UTC, and days after it.
constexpr std::int64_t kDay20 = 1797758100;
constexpr std::int64_t kDay = 86400;
// Wednesday 2027-01-06, 18:00 UTC, and its day.
constexpr std::int64_t kWednesday = 1799258400;
constexpr std::int64_t kWednesdayDay = 20824;

MemoryState Memory(double stability, std::int64_t last, std::int64_t due) {
  return {.stability = stability, .difficulty = 5, .lastAnswer = last, .due = due};
}

PairHistory Pair(std::string english, std::string foreign, std::optional<MemoryState> toForeign,
                 std::optional<MemoryState> toEnglish = std::nullopt) {
  PairHistory pair{.folder = "/lists",
                   .list = "food.frn",
                   .language = "French",
                   .english = std::move(english),
                   .foreign = std::move(foreign),
                   .tally = {}};
  pair.tally.ways[kToForeign] = {
      .asked = toForeign ? 2 : 0, .missed = 0, .lastMissed = 0, .memory = toForeign};
  pair.tally.ways[kToEnglish] = {
      .asked = toEnglish ? 1 : 0, .missed = 0, .lastMissed = 0, .memory = toEnglish};
  return pair;
}

// Days with answers: 0, 1, 19, 20, 49 and 50 take the four shades; a day
// before the 12 weeks and the days after today are not drawn.
TEST_F(HistoryReport, CalendarShadesTheLastTwelveWeeks) {
  std::map<std::int64_t, DayTally> days = {
      {kWednesdayDay - 80, {.answers = 100}},  // Sunday before the first week
      {kWednesdayDay - 79, {.answers = 7}},    // Monday 2026-10-19, the first day
      {kWednesdayDay - 4, {.answers = 1}},     // Saturday
      {kWednesdayDay - 3, {.answers = 19}},    // Sunday
      {kWednesdayDay - 2, {.answers = 20}},    // Monday
      {kWednesdayDay - 1, {.answers = 49}},    // Tuesday
      {kWednesdayDay, {.answers = 50}},        // today
  };
  EXPECT_EQ(CalendarText(days, kWednesdayDay, true),
            "     Oct Nov       Dec     Jan\n"
            "Mon  ▒ ░ ░ ░ ░ ░ ░ ░ ░ ░ ░ ▓\n"
            "Tue  ░ ░ ░ ░ ░ ░ ░ ░ ░ ░ ░ ▓\n"
            "Wed  ░ ░ ░ ░ ░ ░ ░ ░ ░ ░ ░ █\n"
            "Thu  ░ ░ ░ ░ ░ ░ ░ ░ ░ ░ ░\n"
            "Fri  ░ ░ ░ ░ ░ ░ ░ ░ ░ ░ ░\n"
            "Sat  ░ ░ ░ ░ ░ ░ ░ ░ ░ ░ ▒\n"
            "Sun  ░ ░ ░ ░ ░ ░ ░ ░ ░ ░ ▒\n"
            "     ░ none   ▒ 1 to 19   ▓ 20 to 49   █ 50 or more answers\n");
  EXPECT_EQ(CalendarText(days, kWednesdayDay, false),
            "     Oct Nov       Dec     Jan\n"
            "Mon  .                     :\n"
            "Tue                        :\n"
            "Wed                        #\n"
            "Thu\n"
            "Fri\n"
            "Sat                      .\n"
            "Sun                      .\n"
            "     . 1 to 19   : 20 to 49   # 50 or more answers\n");
}

TEST_F(HistoryReport, OverviewCountsDueAndRetention) {
  std::int64_t today = LocalDay(kWednesday);
  std::map<std::int64_t, DayTally> days = {
      // Outside the 30 days: its due answers do not count.
      {today - 30, {.answers = 10, .right = 0, .dueAnswers = 10, .dueRight = 0}},
      {today - 29, {.answers = 10, .right = 9, .dueAnswers = 4, .dueRight = 3}},
      {today - 1, {.answers = 5, .right = 5, .dueAnswers = 4, .dueRight = 4}},
      {today, {.answers = 3, .right = 1, .dueAnswers = 2, .dueRight = 1}},
  };
  // Midnight at the end of tomorrow is 2027-01-08 00:00 UTC.
  std::int64_t endOfTomorrow = 1799366400;
  std::vector<PairHistory> pairs = {
      Pair("due", "d", Memory(1, kWednesday - kDay, kWednesday)),
      Pair("due the other way", "d", Memory(9, kWednesday, kWednesday + 9 * kDay),
           Memory(1, kWednesday - 2 * kDay, kWednesday - kDay)),
      Pair("tomorrow's last second", "t", Memory(1, kWednesday, endOfTomorrow - 1)),
      Pair("the day after", "a", Memory(1, kWednesday, endOfTomorrow)),
      Pair("in a week", "w", Memory(6, kWednesday, endOfTomorrow + 6 * kDay - 1)),
      Pair("after the week", "x", Memory(7, kWednesday, endOfTomorrow + 6 * kDay)),
      Pair("never asked", "n", std::nullopt),
  };
  std::string text = OverviewText(days, pairs, kWednesday, {.blocks = false});
  EXPECT_EQ(text.substr(text.find("Streak")),
            "Streak: 2 days (longest 2). Answers today: 3.\n"
            "Pairs due: 2 now, 1 more by the end of tomorrow, 3 more within 7 days.\n"
            "Retention, last 30 days: 80% (8 right of 10 answers to pairs that were due)\n");
  std::string empty = OverviewText({}, {}, kWednesday, {.blocks = false});
  EXPECT_EQ(empty.substr(empty.find("Streak")),
            "Streak: 0 days (longest 0). Answers today: 0.\n"
            "Pairs due: 0 now, 0 more by the end of tomorrow, 0 more within 7 days.\n"
            "Retention, last 30 days: no answers to pairs that were due yet\n");
}

class HistoryInBerlin : public HistoryReport {
 protected:
  HistoryInBerlin() : HistoryReport("Europe/Berlin") {}

  // A local time of Berlin.
  static std::int64_t At(int month, int day, int hour, int minute) {
    std::tm parts{};
    parts.tm_year = 127, parts.tm_mon = month - 1, parts.tm_mday = day;
    parts.tm_hour = hour, parts.tm_min = minute, parts.tm_isdst = -1;
    return std::mktime(&parts);
  }
};

// The days come from the store as the answers made them: one answer at
// half past midnight each day, the clocks going forward on Sunday 28 March
// (a day of 23 hours), the current run across March's end, the longest
// across February's.
TEST_F(HistoryInBerlin, StreaksAcrossMonthAndClockChange) {
  TempDir dir;
  std::string path = (dir.path() / "history.sqlite3").string();
  {
    Store store(path, Store::Mode::Record);
    TestFacts test{.started = 0, .folder = "/lists", .list = "food.frn", .language = "French"};
    std::vector<std::int64_t> times;
    for (int day = 25; day <= 28; ++day) times.push_back(At(2, day, 0, 30));
    for (int day = 1; day <= 7; ++day) times.push_back(At(3, day, 0, 30));
    for (int day = 25; day <= 31; ++day) times.push_back(At(3, day, 0, 30));
    times.push_back(At(3, 28, 23, 30));  // the short day's last half hour
    for (int day = 1; day <= 2; ++day) times.push_back(At(4, day, 0, 30));
    for (std::int64_t time : times) {
      AnswerFacts answer;
      answer.answered = time;
      answer.english = "cat";
      answer.foreign = "le chat";
      answer.right = true;
      store.Record(0, test, answer);
    }
  }
  Store store(path, Store::Mode::Read);
  std::map<std::int64_t, DayTally> days = ReadDays(store, "/lists", nullptr);
  std::int64_t now = At(4, 2, 12, 0);
  std::string text = OverviewText(days, {}, now, {.blocks = true});
  // Thursday 25 February to Sunday 7 March; Thursday 25 March (the week of
  // the change) to Friday 2 April, today.
  EXPECT_EQ(text.substr(0, text.find("Pairs due")),
            "Answers in the last 12 weeks:\n"
            "     Jan   Feb     Mar\n"
            "Mon  ░ ░ ░ ░ ░ ░ ░ ▒ ░ ░ ░ ▒\n"
            "Tue  ░ ░ ░ ░ ░ ░ ░ ▒ ░ ░ ░ ▒\n"
            "Wed  ░ ░ ░ ░ ░ ░ ░ ▒ ░ ░ ░ ▒\n"
            "Thu  ░ ░ ░ ░ ░ ░ ▒ ▒ ░ ░ ▒ ▒\n"
            "Fri  ░ ░ ░ ░ ░ ░ ▒ ▒ ░ ░ ▒ ▒\n"
            "Sat  ░ ░ ░ ░ ░ ░ ▒ ▒ ░ ░ ▒\n"
            "Sun  ░ ░ ░ ░ ░ ░ ▒ ▒ ░ ░ ▒\n"
            "     ░ none   ▒ 1 to 19   ▓ 20 to 49   █ 50 or more answers\n"
            "Streak: 9 days (longest 11). Answers today: 1.\n");
  EXPECT_EQ(days.at(LocalDay(At(3, 28, 0, 30))).answers, 2);

  // Tomorrow, Sunday the 28th, ends at midnight of summer time, 23 hours
  // after it began.
  std::int64_t saturday = At(3, 27, 12, 0);
  std::vector<PairHistory> pairs = {
      Pair("Sunday's end", "s", Memory(1, saturday, At(3, 28, 23, 59))),
      Pair("Monday's start", "m", Memory(1, saturday, At(3, 29, 0, 30))),
  };
  std::string due = OverviewText({}, pairs, saturday, {.blocks = true});
  EXPECT_NE(due.find("Pairs due: 0 now, 1 more by the end of tomorrow, 2 more within 7 days."),
            std::string::npos)
      << due;
}

TestRecord Taken(std::int64_t first, int answers, int right, TestTally tally = {}) {
  tally.first = first;
  tally.last = first + 300;
  tally.answers = answers;
  tally.right = right;
  return {.folder = "/lists", .list = "food.frn", .language = "French", .tally = tally};
}

// Each test tells how it asked; one left early says how far it came; a
// review is drawn in its own shade.
TEST_F(HistoryReport, ListChartShowsHowEachTestAsked) {
  TestRecord typed = Taken(kDay20, 8, 4, {.typedExact = 8, .toForeign = 8});
  typed.pairs = 8;
  TestRecord leftEarly = Taken(kDay20 + kDay, 12, 9, {.multipleChoice = 12, .toForeign = 8});
  leftEarly.pairs = 8;
  TestRecord review = Taken(kDay20 + kDay + 600, 2, 2);
  review.review = true;
  review.pairs = 3;
  TestRecord practice = Taken(kDay20 + 2 * kDay, 3, 3, {.toForeign = 3});
  practice.practice = true;
  practice.pairs = 3;
  TestRecord mixed =
      Taken(kDay20 + 3 * kDay, 4, 1, {.multipleChoice = 2, .typedExact = 1, .toForeign = 4});
  TestRecord unknown = Taken(kDay20 + 4 * kDay, 2, 2, {.toForeign = 2});
  ListChart chart{
      .list = {.id = 1,
               .folder = "/lists",
               .name = "food.frn",
               .language = "French",
               .tally = {.tests = 5, .reviews = 1, .first = kDay20, .last = kDay20 + 4 * kDay},
               .best = 100},
      .file =
          ListPairs{
              {"house", "la maison"}, {"cat", "le chat"}, {"bird", "l'oiseau"}, {"new", "neuf"}},
      .pairs = {Pair("house", "la maison", Memory(25, 0, 0), Memory(21, 0, 0)),
                Pair("cat", "le chat", Memory(3, 0, 0)),
                Pair("bird", "l'oiseau", Memory(30, 0, 0), Memory(20.9, 0, 0)),
                Pair("gone", "parti", Memory(40, 0, 0))},
      .recent = {typed, leftEarly, review, practice, mixed, unknown}};
  EXPECT_EQ(ListChartText(chart, {.blocks = true}),
            "food.frn (French): 4 pairs: 1 new, 2 learning, 1 known\n"
            "  5 tests and 1 review, 2026-12-20 to 2026-12-24; last score 100%, best 100%\n"
            "  2026-12-20 09:15  ██████████            50%  4 of 8  typed, exact, to French\n"
            "  2026-12-21 09:15  ███████████████       75%  9 of 12  multiple choice, both "
            "ways; left early, 12 of 16 answered\n"
            "  2026-12-21 09:25  ▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒ 100%  2 of 2  review, typed, to English; "
            "left early, 2 of 3 answered\n"
            "  2026-12-22 09:15  ████████████████████ 100%  3 of 3  due pairs, typed, forgiving, "
            "to French\n"
            "  2026-12-23 09:15  █████                 25%  1 of 4  multiple choice and typed, "
            "exact and forgiving, to French\n"
            "  2026-12-24 09:15  ████████████████████ 100%  2 of 2  typed, forgiving, to "
            "French\n");
  std::string plain = ListChartText(chart, {.blocks = false});
  EXPECT_NE(plain.find("  2026-12-21 09:25  ==================== 100%"), std::string::npos);
  EXPECT_NE(plain.find("  2026-12-21 09:15  ###############       75%"), std::string::npos);

  chart.file.reset();
  std::string noFile = ListChartText(chart, {.blocks = false});
  EXPECT_EQ(noFile.substr(0, noFile.find('\n')),
            "food.frn (French): no such list in this folder now; of its 4 pairs asked, 2 "
            "learning, 2 known");
}

TEST_F(HistoryReport, ColourOnlyOnTheBarsAndByScore) {
  ListHistory list;
  list.name = "food.frn";
  list.language = "French";
  list.tally.tests = 3;
  ListChart chart{.list = list,
                  .file = ListPairs{},
                  .pairs = {},
                  .recent = {Taken(kDay20, 8, 4), Taken(kDay20, 8, 7), Taken(kDay20, 3, 0)}};
  std::string text = ListChartText(chart, {.blocks = false, .color = true});
  EXPECT_NE(text.find("\x1b[33m##########\x1b[0m          "), std::string::npos);  // 50
  EXPECT_NE(text.find("\x1b[32m#################+\x1b[0m  "), std::string::npos);  // 88
  // No bar at 0%, so no colour either.
  EXPECT_NE(text.find(":15                         0%"), std::string::npos) << text;
}

TEST_F(HistoryReport, WordsTableInEachDirection) {
  PairHistory cat = Pair("cat", "le chat", Memory(2.34, kWednesday - kDay, kWednesday + kDay),
                         Memory(0.5, kWednesday, kWednesday));
  cat.tally.ways[kToForeign].missed = 1;
  cat.tally.ways[kToForeign].lastMissed = kWednesday - kDay;
  PairHistory house = Pair("the house", "la maison", Memory(30.04, kWednesday, kWednesday));
  ListHistory list;
  list.name = "food.frn";
  list.language = "French";
  EXPECT_EQ(WordsTables({list}, {house, cat}, kWednesday),
            "food.frn (French): each pair in each direction, the most missed first\n"
            "  English    French     direction   missed/asked  stability  recall  due         "
            "last missed\n"
            "  cat        le chat    to French   1/2           2.3 days   95%     2027-01-07  "
            "2027-01-05\n"
            "                        to English  0/1           0.5 days   100%    2027-01-06  -\n"
            "  the house  la maison  to French   0/2           30.0 days  100%    2027-01-06  -\n"
            "                        to English  0/0           -          -       -           -\n");
}

// Every field the store keeps, and the texts of the lists however hostile
// to the formats: quotes, separators, backslashes, line ends and control
// characters.
TEST_F(HistoryReport, CsvAndJsonCarryEveryField) {
  TestRecord test = Taken(kDay20, 12, 9, {.multipleChoice = 4, .typedExact = 8, .toForeign = 8});
  test.pairs = 8;
  test.list = "a\"b,c.frn";
  test.folder = "/home/x\\y";
  EXPECT_EQ(TestsCsv({test}),
            "list,language,review,started,ended,answers,right,score,folder,practice,type,"
            "checking,direction,pairs,questions,left_early,multiple_choice_answers,"
            "typed_exact_answers,answers_to_foreign\r\n"
            "\"a\"\"b,c.frn\",French,0,2026-12-20T09:15:00Z,2026-12-20T09:20:00Z,12,9,75,"
            "/home/x\\y,0,mixed,exact,both,8,16,1,4,8,8\r\n");
  TestRecord review = Taken(kDay20, 2, 2, {.multipleChoice = 2});
  review.review = true;
  EXPECT_EQ(TestsJson({test, review}),
            "[\n  {\"list\": \"a\\\"b,c.frn\", \"language\": \"French\", \"review\": false, "
            "\"started\": \"2026-12-20T09:15:00Z\", \"ended\": \"2026-12-20T09:20:00Z\", "
            "\"answers\": 12, \"right\": 9, \"score\": 75, \"folder\": \"/home/x\\\\y\", "
            "\"practice\": false, \"type\": \"mixed\", \"checking\": \"exact\", \"direction\": "
            "\"both\", \"pairs\": 8, \"questions\": 16, \"left_early\": true, "
            "\"multiple_choice_answers\": 4, \"typed_exact_answers\": 8, \"answers_to_foreign\": "
            "8},\n"
            "  {\"list\": \"food.frn\", \"language\": \"French\", \"review\": true, \"started\": "
            "\"2026-12-20T09:15:00Z\", \"ended\": \"2026-12-20T09:20:00Z\", \"answers\": 2, "
            "\"right\": 2, \"score\": 100, \"folder\": \"/lists\", \"practice\": false, "
            "\"type\": \"multiple_choice\", \"checking\": null, \"direction\": \"to_english\", "
            "\"pairs\": null, \"questions\": null, \"left_early\": null, "
            "\"multiple_choice_answers\": 2, \"typed_exact_answers\": 0, \"answers_to_foreign\": "
            "0}\n]\n");
  EXPECT_EQ(TestsJson({}), "[]\n");

  MemoryState toForeign{.stability = 2.3065,
                        .difficulty = 2.11810397,
                        .lastAnswer = kDay20,
                        .due = kDay20 + 2 * kDay};
  PairHistory hostile =
      Pair("say \"hi\", then\\leave", std::string("a\x01") + "b\nc\td\x7f", toForeign);
  hostile.tally.ways[kToForeign].missed = 1;
  hostile.tally.ways[kToForeign].lastMissed = kDay20 - kDay;
  std::int64_t now = kDay20 + kDay;
  EXPECT_EQ(PairsCsv({hostile}, now),
            "list,language,english,foreign,asked_to_foreign,missed_to_foreign,asked_to_english,"
            "missed_to_english,last_missed,folder,stability_to_foreign,difficulty_to_foreign,"
            "due_to_foreign,retrievability_to_foreign,last_asked_to_foreign,"
            "last_missed_to_foreign,stability_to_english,difficulty_to_english,due_to_english,"
            "retrievability_to_english,last_asked_to_english,last_missed_to_english\r\n"
            "food.frn,French,\"say \"\"hi\"\", then\\leave\",\"a\x01"
            "b\nc\td\x7f\",2,1,0,0,2026-12-19T09:15:00Z,/lists,2.3065,2.11810397,"
            "2026-12-22T09:15:00Z,0.9468475,2026-12-20T09:15:00Z,2026-12-19T09:15:00Z,,,,,,\r\n");
  EXPECT_EQ(PairsJson({hostile}, now),
            "[\n  {\"list\": \"food.frn\", \"language\": \"French\", \"english\": \"say "
            "\\\"hi\\\", then\\\\leave\", \"foreign\": \"a\\u0001b\\u000ac\\u0009d\\u007f\", "
            "\"asked_to_foreign\": 2, \"missed_to_foreign\": 1, \"asked_to_english\": 0, "
            "\"missed_to_english\": 0, \"last_missed\": \"2026-12-19T09:15:00Z\", \"folder\": "
            "\"/lists\", \"stability_to_foreign\": 2.3065, \"difficulty_to_foreign\": "
            "2.11810397, \"due_to_foreign\": \"2026-12-22T09:15:00Z\", "
            "\"retrievability_to_foreign\": 0.9468475, \"last_asked_to_foreign\": "
            "\"2026-12-20T09:15:00Z\", \"last_missed_to_foreign\": \"2026-12-19T09:15:00Z\", "
            "\"stability_to_english\": null, \"difficulty_to_english\": null, "
            "\"due_to_english\": null, \"retrievability_to_english\": null, "
            "\"last_asked_to_english\": null, \"last_missed_to_english\": null}\n]\n");
}

TEST(HistoryScore, RoundsAsTheTrainer) {
  const std::array<std::array<int, 3>, 6> cases = {
      {{1, 8, 12}, {3, 8, 38}, {2, 3, 67}, {7, 8, 88}, {0, 0, 0}, {199, 200, 100}}};
  for (const auto& [right, answers, percent] : cases)
    EXPECT_EQ(ScorePercent(right, answers), percent) << right << "/" << answers;
}

}  // namespace
}  // namespace vocamira::history
