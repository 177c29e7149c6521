#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include "fixtures.h"
#include "history/report.h"

namespace vocamira::history {
namespace {

using vocamira::test::ScopedEnv;

// The dates of the reports are local; the tests run in UTC.
class HistoryReport : public ::testing::Test {
 protected:
  HistoryReport() : tz_("TZ", "UTC") { tzset(); }
  ~HistoryReport() override { tzset(); }

 private:
  ScopedEnv tz_;
};

// 2026-12-20 09:15 UTC, and days after it.
constexpr std::int64_t kDay20 = 1797758100;
constexpr std::int64_t kDay = 86400;

TestRecord Taken(std::int64_t first, int answers, int right, bool review = false) {
  return {.list = "food.frn",
          .language = "French",
          .review = review,
          .first = first,
          .last = first + 300,
          .answers = answers,
          .right = right};
}

const std::vector<TestRecord> kTests = {
    Taken(kDay20, 8, 4),
    Taken(kDay20 + 4 * kDay, 8, 7),
    Taken(kDay20 + 5 * kDay, 2, 2, true),
    Taken(kDay20 + 6 * kDay, 8, 6),
    {.list = "reisen.grm",
     .language = "German",
     .first = kDay20,
     .last = kDay20,
     .answers = 3,
     .right = 0},
};

TEST_F(HistoryReport, ChartsInBlocksAndInPlainCharacters) {
  EXPECT_EQ(ProgressCharts({"food.frn", "reisen.grm"}, kTests, {.blocks = true}),
            "food.frn (French): 3 tests and 1 review, 2026-12-20 to 2026-12-26; "
            "last score 75%, best 88%\n"
            "  2026-12-20 09:15  ██████████            50%  4 of 8\n"
            "  2026-12-24 09:15  █████████████████▌    88%  7 of 8\n"
            "  2026-12-26 09:15  ███████████████       75%  6 of 8\n"
            "\n"
            "reisen.grm (German): 1 test, 2026-12-20 to 2026-12-20; last score 0%, best 0%\n"
            "  2026-12-20 09:15                         0%  0 of 3\n");
  std::string plain = ProgressCharts({"food.frn"}, kTests, {.blocks = false});
  EXPECT_EQ(plain.substr(plain.find('\n') + 1, 93),
            "  2026-12-20 09:15  ##########            50%  4 of 8\n"
            "  2026-12-24 09:15  #################+ ");
}

TEST_F(HistoryReport, ColourOnlyOnTheBarsAndByScore) {
  std::string chart = ProgressCharts({"food.frn"}, kTests, {.blocks = false, .color = true});
  EXPECT_NE(chart.find("\x1b[33m##########\x1b[0m          "), std::string::npos);  // 50
  EXPECT_NE(chart.find("\x1b[32m#################+\x1b[0m  "), std::string::npos);  // 88
  EXPECT_EQ(ProgressCharts({"reisen.grm"}, kTests, {.color = true}).find('\x1b'),
            std::string::npos);  // no bar at 0%
}

TEST_F(HistoryReport, OnlyTheLastTenTestsAreDrawn) {
  std::vector<TestRecord> tests;
  tests.reserve(12);
  for (int i = 0; i < 12; ++i) tests.push_back(Taken(kDay20 + i * kDay, 4, i % 5));
  std::string chart = ProgressCharts({"food.frn"}, tests, {.blocks = false});
  EXPECT_EQ(std::count(chart.begin(), chart.end(), '\n'), 11);
  EXPECT_NE(chart.find("12 tests, 2026-12-20 to 2026-12-31"), std::string::npos);
  EXPECT_EQ(chart.find("2026-12-21 09:15"), std::string::npos);
  EXPECT_NE(chart.find("2026-12-22 09:15"), std::string::npos);
}

PairHistory Pair(std::string english, std::string foreign, std::array<int, 2> asked,
                 std::array<int, 2> missed, std::int64_t lastMissed) {
  return {.list = "food.frn",
          .language = "French",
          .english = std::move(english),
          .foreign = std::move(foreign),
          .asked = asked,
          .missed = missed,
          .lastMissed = lastMissed};
}

const std::vector<PairHistory> kPairs = {
    Pair("house", "la maison", {2, 2}, {0, 0}, 0),
    Pair("cat", "le chat", {2, 2}, {2, 1}, kDay20),
    Pair("the bird", "l'oiseau, \"le\"", {1, 1}, {1, 0}, kDay20 + kDay),
    Pair("café", "le café", {2, 2}, {2, 1}, kDay20 + 2 * kDay),
};

TEST_F(HistoryReport, WordsTableMostMissedFirst) {
  EXPECT_EQ(WordsTables({"food.frn"}, kPairs),
            "food.frn (French): missed/asked in each direction\n"
            "  English   French          to French    to English   last missed\n"
            "  café      le café         2/2          1/2          2026-12-22\n"
            "  cat       le chat         2/2          1/2          2026-12-20\n"
            "  the bird  l'oiseau, \"le\"  1/1          0/1          2026-12-21\n"
            "  house     la maison       0/2          0/2          -\n");
}

TEST_F(HistoryReport, CsvAndJsonForOtherPrograms) {
  std::vector<TestRecord> one = {kTests[1]};
  EXPECT_EQ(TestsCsv(one),
            "list,language,review,started,ended,answers,right,score\r\n"
            "food.frn,French,0,2026-12-24T09:15:00Z,2026-12-24T09:20:00Z,8,7,88\r\n");
  EXPECT_EQ(TestsJson(one),
            "[\n  {\"list\": \"food.frn\", \"language\": \"French\", \"review\": false, "
            "\"started\": \"2026-12-24T09:15:00Z\", \"ended\": \"2026-12-24T09:20:00Z\", "
            "\"answers\": 8, \"right\": 7, \"score\": 88}\n]\n");
  EXPECT_EQ(TestsJson({}), "[]\n");
  std::vector<PairHistory> pairs = {kPairs[2], kPairs[0]};
  EXPECT_EQ(PairsCsv(pairs),
            "list,language,english,foreign,asked_to_foreign,missed_to_foreign,"
            "asked_to_english,missed_to_english,last_missed\r\n"
            "food.frn,French,the bird,\"l'oiseau, \"\"le\"\"\",1,1,1,0,2026-12-21T09:15:00Z\r\n"
            "food.frn,French,house,la maison,2,0,2,0,\r\n");
  EXPECT_EQ(PairsJson(pairs),
            "[\n  {\"list\": \"food.frn\", \"language\": \"French\", \"english\": \"the bird\", "
            "\"foreign\": \"l'oiseau, \\\"le\\\"\", \"asked_to_foreign\": 1, "
            "\"missed_to_foreign\": 1, \"asked_to_english\": 1, \"missed_to_english\": 0, "
            "\"last_missed\": \"2026-12-21T09:15:00Z\"},\n"
            "  {\"list\": \"food.frn\", \"language\": \"French\", \"english\": \"house\", "
            "\"foreign\": \"la maison\", \"asked_to_foreign\": 2, \"missed_to_foreign\": 0, "
            "\"asked_to_english\": 2, \"missed_to_english\": 0, \"last_missed\": null}\n]\n");
}

TEST(HistoryScore, RoundsAsTheTrainer) {
  const std::array<std::array<int, 3>, 6> cases = {
      {{1, 8, 12}, {3, 8, 38}, {2, 3, 67}, {7, 8, 88}, {0, 0, 0}, {199, 200, 100}}};
  for (const auto& [right, answers, percent] : cases)
    EXPECT_EQ(ScorePercent(right, answers), percent) << right << "/" << answers;
}

}  // namespace
}  // namespace vocamira::history
