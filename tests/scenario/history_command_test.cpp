#include "commands/history_command.h"

#include <ctime>
#include <string>
#include <vector>

#include "history/store.h"
#include "interchange_support.h"
#include "platform/state_files.h"

namespace vocamira::test::interchange {
namespace {

constexpr std::int64_t kDay = 86400;

// A made-up history of this folder's lists in a store of its own, which
// VOCAMIRA_HISTORY names; the dates are UTC.
class HistoryCommand : public ::testing::Test {
 protected:
  // TZ has to be set before tzset() is called, since tzset() is what makes the C library take up
  // the new zone.
  HistoryCommand()
      : store_((folder.path() / "history.sqlite3").string()),
        history_("VOCAMIRA_HISTORY", store_),
        tz_("TZ", "UTC"),
        now_(std::time(nullptr)) {
    tzset();
  }
  ~HistoryCommand() override { tzset(); }

  // One test of `list` (its language from the extension), each answer
  // `daysAgo` days back: the English text, right or not.
  void TakeTest(const std::string& list, int daysAgo,
                const std::vector<std::pair<std::string, bool>>& answers, bool toForeign = true) {
    history::Store store(store_, history::Store::Mode::Record);
    history::TestFacts test;
    // With daysAgo 3 the test starts 3 * 86400 = 259200 seconds before now_; 0 puts it at now_
    // itself.
    test.started = now_ - daysAgo * kDay;
    test.folder = CurrentFolder();
    test.list = list;
    test.language = list.ends_with(".grm") ? "German" : "French";
    // The id starts at 0 for a new test, and what Record returns is handed to the next call, which
    // ties the answers of one TakeTest together. It also serves as the offset in seconds, so the
    // first answer falls exactly on the start.
    std::int64_t id = 0;
    for (const auto& [english, right] : answers) {
      history::AnswerFacts answer;
      answer.answered = test.started + static_cast<std::int64_t>(id);
      answer.toForeign = toForeign;
      answer.english = english;
      // Listed builds the foreign side by the same "le " rule; the two must change together or the
      // expected lists no longer match.
      answer.foreign = "le " + english;
      answer.given = right ? answer.foreign : "?";
      answer.right = right;
      id = store.Record(id, test, answer);
    }
  }

  // The pointers in argv lead into the strings of args, so args must not grow or change once they
  // are taken. The closing null pointer is not part of the count passed on, as with main.
  static CommandResult History(std::vector<std::string> args) {
    args.insert(args.begin(), "history");
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    int status = history::RunHistory(static_cast<int>(args.size()), argv.data(), out, err);
    return {status, ReadAll(out), ReadAll(err)};
  }

  // Declared ahead of the private members because members are initialized in order of declaration,
  // and store_ takes its path from this folder.
  CommandFolder folder;

 private:
  std::string store_;
  ScopedEnv history_;
  ScopedEnv tz_;
  // Read once for each fixture, so tests recorded one after another still lie exact whole days
  // apart.
  std::int64_t now_;
};

std::string Listed(const std::vector<std::string>& english) {
  std::vector<std::pair<std::string, std::string>> pairs;
  pairs.reserve(english.size());
  for (const std::string& text : english) pairs.push_back({text, "le " + text});
  return ListBytes(pairs);
}

TEST_F(HistoryCommand, MissedListHoldsTheMostMissed) {
  TakeTest("food.frn", 3, {{"cat", false}, {"dog", false}, {"bird", false}, {"fish", true}});
  TakeTest("food.frn", 1, {{"cat", false}, {"dog", true}, {"bird", true}, {"fish", true}});
  TakeTest("more.frn", 2, {{"wolf", false}, {"cow", true}});
  TakeTest("reisen.grm", 1, {{"Zug", false}, {"Bahn", false}});

  CommandResult made = History({"--missed", "-o", "drill.frn"});
  EXPECT_EQ(made.status, 0) << made.err;
  EXPECT_EQ(made.out, "wrote drill.frn (4 pairs)\n");
  // cat 2/2; wolf 1/1 is as bad, missed longer ago; then dog and bird,
  // missed once in two, dog the later; fish never missed, the German pairs
  // of another language.
  EXPECT_EQ(folder.Read("drill.frn"), Listed({"cat", "wolf", "dog", "bird"}));
  CommandResult checked = Check({"drill.frn"});
  EXPECT_EQ(checked.status, 0);
  EXPECT_EQ(checked.out, "drill.frn: 4 pairs\n");

  // Only the lists named; too few to test.
  CommandResult few = History({"--missed", "more", "-o", "wolf.frn"});
  EXPECT_EQ(few.status, 3);
  EXPECT_EQ(few.err,
            "vocamira history: only 1 pair was missed in French; the trainer tests a list of "
            "at least 4; wolf.frn not written\n");
  EXPECT_FALSE(FileExists((folder.path() / "wolf.frn").string()));

  // The no-overwrite rule, and --force.
  folder.Write("DRILL.FRN", "old,alt,");
  std::filesystem::remove(folder.path() / "drill.frn");
  CommandResult refused = History({"--missed", "-o", "drill.frn"});
  EXPECT_EQ(refused.status, 3);
  EXPECT_EQ(refused.err,
            "vocamira history: drill.frn exists; nothing written (--force replaces it)\n");
  EXPECT_EQ(folder.Read("DRILL.FRN"), "old,alt,");
  // --force replaces the list under the spelling it has.
  EXPECT_EQ(History({"--missed", "--force", "-o", "drill.frn"}).status, 0);
  EXPECT_EQ(folder.Read("DRILL.FRN"), Listed({"cat", "wolf", "dog", "bird"}));
  EXPECT_EQ(folder.Files(), (std::vector<std::string>{"DRILL.FRN", "history.sqlite3"}));

  // Quiet: the list written is not told, what went wrong still is.
  CommandResult quiet = History({"-q", "--missed", "--force", "-o", "drill.frn"});
  EXPECT_EQ(quiet.status, 0);
  EXPECT_EQ(quiet.out + quiet.err, "");
  CommandResult quietFew = History({"--quiet", "--missed", "more", "-o", "wolf.frn"});
  EXPECT_EQ(quietFew.status, 3);
  EXPECT_EQ(quietFew.err, few.err);
}

// Due in either direction by the memory model, the least likely to be
// recalled now first; only pairs that their list still holds, of the
// language of -o.
TEST_F(HistoryCommand, DueListFollowsTheModel) {
  folder.Write("due.frn", Listed({"fresh", "missed", "old", "other way", "evening", "twice"}));
  TakeTest("due.frn", 1, {{"fresh", true}});    // due in 2 days
  TakeTest("due.frn", 1, {{"missed", false}});  // due a day after the miss: now
  TakeTest("due.frn", 30, {{"old", true}});     // due 28 days ago
  TakeTest("due.frn", 1, {{"other way", true}});
  TakeTest("due.frn", 3, {{"other way", false}}, false);
  // Three answers of one evening are not three days of memory.
  TakeTest("due.frn", 3, {{"evening", false}, {"evening", true}, {"evening", true}});
  // Right on two days: the second answer makes it due again days later.
  TakeTest("due.frn", 9, {{"twice", true}});
  TakeTest("due.frn", 7, {{"twice", true}});
  TakeTest("due.frn", 5, {{"deleted", false}});  // no longer in the list
  TakeTest("reisen.grm", 5, {{"Zug", false}});   // another language

  CommandResult made = History({"--due", "-o", "today.frn"});
  EXPECT_EQ(made.status, 0) << made.err;
  EXPECT_EQ(made.out, "wrote today.frn (4 pairs)\n");
  // A miss three days ago is recalled less now than one right answer a
  // month ago; a miss of yesterday the best of those due.
  EXPECT_EQ(folder.Read("today.frn"), Listed({"other way", "old", "evening", "missed"}));
  EXPECT_EQ(Check({"today.frn"}).out, "today.frn: 4 pairs\n");
}

TEST_F(HistoryCommand, ChartTablesAndMessages) {
  folder.Write("food.frn", Listed({"cat", "dog", "bird", "fish", "newt"}));
  TakeTest("food.frn", 2, {{"cat", false}, {"dog", true}, {"bird", true}, {"fish", true}});
  TakeTest("food.frn", 1, {{"cat", true}, {"dog", true}, {"bird", true}, {"fish", true}});

  CommandResult chart = History({});
  EXPECT_EQ(chart.status, 0) << chart.err;
  EXPECT_TRUE(chart.out.starts_with("Answers in the last 12 weeks:\n")) << chart.out;
  EXPECT_NE(chart.out.find("\nStreak: 2 days (longest 2). Answers today: 0.\n"), std::string::npos)
      << chart.out;
  EXPECT_NE(chart.out.find("\nfood.frn (French): 5 pairs: 1 new, 4 learning, 0 known\n"
                           "  2 tests, "),
            std::string::npos)
      << chart.out;
  EXPECT_NE(chart.out.find("last score 100%, best 100%\n"), std::string::npos);
  EXPECT_NE(chart.out.find(" 75%  3 of 4  typed, forgiving, to French\n"), std::string::npos);
  EXPECT_EQ(chart.out.find('\x1b'), std::string::npos);  // no terminal, no colour
  // The chart is what was asked for: -q keeps it.
  EXPECT_EQ(History({"-q"}).out, chart.out);

  CommandResult words = History({"FOOD", "--words", "--format", "csv"});
  EXPECT_EQ(words.status, 0);
  EXPECT_EQ(words.out.substr(words.out.find('\n') + 1, 37),
            "food.frn,French,cat,le cat,2,1,0,0,20");

  struct Refusal {
    std::vector<std::string> args;
    int status;
    std::string err;
  };
  const Refusal refusals[] = {
      {{"nosuch"},
       1,
       "vocamira history: nosuch: no tests of such a list recorded in this folder\n"},
      {{"--missed"},
       2,
       UsageRefusal("history", "--missed writes a list: name it with -o NAME.EXT")},
      {{"--words", "--due", "-o", "x.frn"},
       2,
       UsageRefusal("history", "--words, --missed and --due go one at a time")},
      {{"--format", "xml"},
       2,
       UsageRefusal("history", "--format xml: the formats are csv and json")},
      {{"--due", "-o", "toolongname.frn"},
       2,
       UsageRefusal("history",
                    "-o toolongname.frn: a list is named by 1 to 8 letters, digits or signs and "
                    ".frn, .grm, .ita or .spn, in the current folder")},
      {{"food", ""},
       2,
       UsageRefusal("history",
                    "\"\" is no list name: name a list as food.frn, or food for every language")},
  };
  for (const Refusal& refusal : refusals) {
    CommandResult result = History(refusal.args);
    EXPECT_EQ(result.status, refusal.status) << refusal.args.front();
    EXPECT_EQ(result.err, refusal.err);
    EXPECT_EQ(result.out, "");
  }
}

}  // namespace
}  // namespace vocamira::test::interchange
