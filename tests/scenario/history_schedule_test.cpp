// The history through the trainer with the clock moved: the store's times
// are the test's, so days, weeks and the schedule of the memory model are
// the test's too.

#include <sqlite3.h>

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "commands/practice_command.h"
#include "fixtures.h"
#include "harness.h"
#include "history/due_pairs.h"
#include "history/memory_model.h"
#include "history/reading.h"
#include "history/recorder.h"
#include "history/report.h"
#include "shell/answer_history.h"
#include "shell/language.h"
#include "sqlite_rows.h"
#include "testing/test_setup.h"
#include "testing_learner.h"
#include "text/cp437.h"

namespace vocamira::test {
namespace {

constexpr std::int64_t kDay = 86400;
constexpr std::int64_t kHour = 3600;
constexpr std::int64_t kMinute = 60;
// Monday 1 March 2027, 19:00 UTC.
constexpr std::int64_t kMonday = 1803927600;

const char* const kFood =
    "house,la maison,dog,le chien,cat,le chat,bird,l'oiseau,fish,le poisson,"
    "bread,le pain,";
const char* const kMore =
    "cow,la vache,pig,le cochon,hen,la poule,duck,le canard,sheep,le mouton,"
    "horse,le cheval,";

// A trainer whose history is recorded at the test's times: each answer ten
// seconds after the one before, from the time set.
class ScheduledLearner : public ::testing::Test {
 protected:
  ScheduledLearner()
      : path_((state_.path() / "history.sqlite3").string()),
        recorder_({path_, false}, s.dir().string(), [this] { return now_ += 10; }),
        tz_("TZ", "UTC") {
    tzset();
    s.app.recordAnswer = RecordInto(recorder_);
    SetLanguage(s.app.state.language, 1);
    s.WriteFile("food.frn", kFood);
  }
  ~ScheduledLearner() override { tzset(); }

  // Right, but for the English texts in `missedToFrench` towards French and
  // `missedToEnglish` back; in the review, right.
  Learner::Policy Knows(const std::vector<std::string>& missedToFrench,
                        const std::vector<std::string>& missedToEnglish = {}) {
    return [this, missedToFrench, missedToEnglish](const std::string& question) {
      std::string answer = ExpectedAnswer(s, question);
      if (s.app.state.test.TestMode == TestModeKind::MissedReview) return answer;
      bool toFrench = s.app.state.test.Direction == DirectionKind::EnglishToForeign;
      const std::vector<std::string>& missed = toFrench ? missedToFrench : missedToEnglish;
      std::string english = toFrench ? question : answer;
      bool miss = std::find(missed.begin(), missed.end(), Cp437ToUtf8(english)) != missed.end();
      return miss ? std::string("?") : answer;
    };
  }

  // A typed test of food.frn with exact checking, both ways, from the file
  // question; `then`: the keys at the screens after it (the test menu
  // first).
  void TakeFoodTest(Learner::Policy policy, std::vector<std::vector<KeyCode>> then = {}) {
    TakeTest("food", std::move(policy), std::move(then));
  }
  void TakeTest(const std::string& name, Learner::Policy policy,
                std::vector<std::vector<KeyCode>> then = {}) {
    Learner learner(s, std::move(policy));
    learner.plan = std::move(then);
    // As the test menu's "1" leaves it.
    s.app.state.test.ExactChecking = true;
    s.app.state.test.TestMode = TestModeKind::OrdinaryTest;
    s.TypeText(name);
    s.Type({key::Enter(), key::Char('2'), key::Char('2')});
    ASSERT_TRUE(s.Run({StartTest}));
  }

  // The practice of now, from its answer-checking question: typed, exact,
  // both ways, to the test menu. Empty: the line that said why there was
  // none.
  std::string Practise(Learner::Policy policy, std::vector<std::string>* practised = nullptr) {
    PracticeStart start = ChoosePractice(path_, s.dir().string(), {}, "", now_);
    if (start.status != 0) return start.messages.empty() ? "?" : start.messages.front();
    if (practised != nullptr) {
      for (const GatheredPair& pair : start.list.pairs) practised->push_back(pair.pair.english);
    }
    Learner learner(s, std::move(policy));
    learner.plan = {{key::Char('2')}, {key::Char('2')}, {key::Char('2')}};
    EXPECT_TRUE(s.Run(PracticeOpening(std::move(start))));
    return "";
  }

  std::vector<history::PairHistory> Pairs() {
    history::Store store(path_, history::Store::Mode::Read);
    return history::ReadPairs(store, history::ReadLists(store, s.dir().string()));
  }

  // The pair of that English text among `pairs`, or null.
  static const history::PairHistory* PairOf(const std::vector<history::PairHistory>& pairs,
                                            std::string_view english) {
    auto found = std::find_if(pairs.begin(), pairs.end(),
                              [english](const auto& pair) { return pair.english == english; });
    return found == pairs.end() ? nullptr : &*found;
  }

  Scenario s;
  std::int64_t now_ = kMonday;
  TempDir state_;  // the history's folder, apart from the lists
  std::string path_;
  history::Recorder recorder_;

 private:
  ScopedEnv tz_;
};

// Each pair's state in each direction as the memory model makes it of the
// answers the store holds, replayed in the order given: the right answer
// Good, the wrong one Again.
std::map<std::tuple<std::string, std::string, bool>, history::MemoryState> ModelOfAnswers(
    const std::string& path) {
  std::map<std::tuple<std::string, std::string, bool>, history::MemoryState> states;
  for (const std::string& row :
       Rows(path,
            "SELECT english, foreign_text, to_foreign, answered, correct FROM answers "
            "ORDER BY id")) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t bar = row.find('|'); bar != std::string::npos; bar = row.find('|', start)) {
      fields.push_back(row.substr(start, bar - start));
      start = bar + 1;
    }
    fields.push_back(row.substr(start));
    auto key = std::make_tuple(fields[0], fields[1], fields[2] == "1");
    std::int64_t at = std::stoll(fields[3]);
    history::Rating rating = history::RatingOf(fields[4] == "1");
    auto found = states.find(key);
    if (found == states.end()) {
      states.emplace(key, history::FirstAnswer(at, rating));
    } else {
      found->second = history::Next(found->second, at, rating);
    }
  }
  return states;
}

// The store keeps for every pair and direction the state the model makes of
// its answers.
void ExpectTheModelsStates(const std::string& path,
                           const std::vector<history::PairHistory>& pairs) {
  auto model = ModelOfAnswers(path);
  std::size_t states = 0;
  for (const history::PairHistory& pair : pairs) {
    for (bool toForeign : {true, false}) {
      const auto& memory = pair.way(history::WayOf(toForeign)).memory;
      auto expected = model.find({pair.english, pair.foreign, toForeign});
      ASSERT_EQ(memory.has_value(), expected != model.end()) << pair.english << toForeign;
      if (!memory) continue;
      ++states;
      EXPECT_EQ(*memory, expected->second) << pair.english << " to foreign " << toForeign;
    }
  }
  EXPECT_EQ(states, model.size());
}

// A week: on Monday a test of two lists, food.frn well known and more.frn
// new, with the review of the misses; then each evening, a little later
// each day, the practice of what is due, as far as enough is. The dog,
// missed towards French every time, comes back as soon as it may; pairs
// right twice stay away for days; the chart on Sunday counts the week.
TEST_F(ScheduledLearner, ALearnersWeek) {
  s.WriteFile("more.frn", kMore);
  TakeFoodTest(Knows({"dog"}, {"dog"}), {{key::Char('3')}, {key::Char('2')}});
  s.app.state.test.TestMode = TestModeKind::OrdinaryTest;
  TakeTest("more", Knows({"cow", "pig", "hen", "duck"}, {"cow"}),
           {{key::Char('3')}, {key::Char('2')}});

  std::vector<std::string> week;
  for (int day = 1; day <= 6; ++day) {
    now_ = kMonday + day * (kDay + 1800);
    std::vector<std::string> due;
    for (const history::PairHistory& pair : Pairs()) {
      if (history::IsDue(pair, now_)) due.push_back(pair.english);
    }
    std::vector<std::string> practised;
    std::string none = Practise(Knows({"dog"}), &practised);
    std::sort(practised.begin(), practised.end());
    std::sort(due.begin(), due.end());
    // Every pair due was practised, and none other.
    if (none.empty()) {
      EXPECT_EQ(practised, due) << "day " << day;
    }
    std::string line = none.empty() ? "practice:" : none;
    for (const std::string& english : practised) line += " " + english;
    week.push_back(line);
  }
  ExpectTheModelsStates(path_, Pairs());
  // Monday's answers are due on Wednesday, two days on; the dog, missed
  // then, the next day; the misses of Monday, right on Wednesday, on
  // Saturday; the rest not before the week after.
  auto one = [](const std::string& next) {
    return "1 pair is due now in French (a test takes at least 4); the next falls due on " + next;
  };
  EXPECT_EQ(week, (std::vector<std::string>{
                      "no pair is due now; the next falls due on 2027-03-03 at 19:00",
                      "practice: bird bread cat cow dog duck fish hen horse house pig sheep",
                      one("2027-03-06 at 20:00"),
                      one("2027-03-06 at 20:00"),
                      "practice: cow dog duck hen pig",
                      one("2027-03-14 at 20:00"),
                  }));

  history::Store store(path_, history::Store::Mode::Read);
  std::string overview = history::OverviewText(history::ReadDays(store, s.dir().string(), nullptr),
                                               Pairs(), now_, {.blocks = false});
  EXPECT_EQ(overview.substr(overview.find("Streak")),
            "Streak: 1 day (longest 1). Answers today: 0.\n"
            "Pairs due: 1 now, 0 more by the end of tomorrow, 7 more within 7 days.\n"
            "Retention, last 30 days: 94% (29 right of 31 answers to pairs that were due)\n");
}

// Missed at 23:42, right in the review and again in a typed test minutes
// later: one evening is a small step of memory, not three days of it; the
// pair is due again within two days.
TEST_F(ScheduledLearner, SameDayAnswersAreOneEvening) {
  now_ = kMonday + 4 * kHour + 42 * kMinute;  // 23:42
  TakeFoodTest(Knows({"cat"}), {{key::Char('3')}, {key::Char('2')}});
  TakeFoodTest(Knows({}));
  ASSERT_LT(now_, kMonday + 5 * kHour) << "the evening ran past midnight";

  std::vector<history::PairHistory> pairs = Pairs();
  ExpectTheModelsStates(path_, pairs);
  const history::PairHistory* cat = PairOf(pairs, "cat");
  ASSERT_NE(cat, nullptr);
  const history::WayTally& toFrench = cat->way(history::kToForeign);
  EXPECT_EQ(toFrench.asked, 3);
  ASSERT_TRUE(toFrench.memory);
  EXPECT_LT(toFrench.memory->stability, 1.0);
  EXPECT_LE(toFrench.memory->due - toFrench.memory->lastAnswer, 2 * kDay);
}

// Right three times on days 0, 2 and 7, then missed on day 20: the lapse is
// FSRS's Again, not a step back.
TEST_F(ScheduledLearner, MissedAfterThreeRightAnswers) {
  const std::int64_t days[] = {0, 2, 7, 20};
  for (std::int64_t day : days) {
    now_ = kMonday + day * kDay;
    TakeFoodTest(Knows(day == 20 ? std::vector<std::string>{"cat"} : std::vector<std::string>{}));
  }
  std::vector<history::PairHistory> pairs = Pairs();
  ExpectTheModelsStates(path_, pairs);
  const history::PairHistory* cat = PairOf(pairs, "cat");
  ASSERT_NE(cat, nullptr);
  const history::WayTally& toFrench = cat->way(history::kToForeign);
  EXPECT_EQ(toFrench.asked, 4);
  EXPECT_EQ(toFrench.missed, 1);
  // Due within two days of the miss, where the same right answers put the
  // other direction weeks away.
  EXPECT_LE(toFrench.memory->due - toFrench.memory->lastAnswer, 2 * kDay);
  EXPECT_GT(cat->way(history::kToEnglish).memory->due - toFrench.memory->lastAnswer, 14 * kDay);
}

// One run: a test, its review, a second test of the same list, its review.
// Each is a test of its own in the store.
TEST_F(ScheduledLearner, TwoTestsAndTwoReviewsInOneRun) {
  Learner learner(s, Knows({"cat"}));
  // At the test menu: the review, towards French; then, at the test menu
  // again, a new test of food.frn, and its review.
  learner.plan = {{key::Char('3')},
                  {key::Char('2')},
                  {key::Char('1')},
                  {key::Char('f'), key::Char('o'), key::Char('o'), key::Char('d'), key::Enter()},
                  {key::Char('2')},
                  {key::Char('2')},
                  {key::Char('3')},
                  {key::Char('2')}};
  s.TypeText("2food");
  s.Type({key::Enter(), key::Char('2'), key::Char('2')});
  ASSERT_TRUE(s.Run({AnswerCheckingQuestion}));
  EXPECT_EQ(Rows(path_,
                 "SELECT t.review, t.pairs, count(*), sum(a.correct) FROM tests t JOIN "
                 "answers a ON a.test = t.id GROUP BY t.id ORDER BY t.id"),
            (std::vector<std::string>{"0|6|12|11", "1|1|1|1", "0|6|12|11", "1|1|1|1"}));
  EXPECT_EQ(Rows(path_, "SELECT tests, reviews FROM lists"), std::vector<std::string>{"2|2"});
  EXPECT_EQ(Rows(path_,
                 "SELECT asked_to_foreign, missed_to_foreign, asked_to_english FROM pairs "
                 "WHERE english = 'cat'"),
            std::vector<std::string>{"4|2|2"});
}

// A history of two French lists and a German one, made at the test's times:
// `daysAgo` before now, a right answer towards the foreign language for each
// English text of `right`, a wrong one for `wrong`.
void Answered(const std::string& path, const std::string& folder, const std::string& list,
              std::int64_t at, const std::vector<std::string>& right,
              const std::vector<std::string>& wrong) {
  history::Store store(path, history::Store::Mode::Record);
  history::TestFacts test{.started = at,
                          .folder = folder,
                          .list = list,
                          .language = list.ends_with(".grm") ? "German" : "French"};
  std::int64_t id = 0;
  for (const auto* texts : {&right, &wrong}) {
    for (const std::string& english : *texts) {
      bool ok = texts == &right;
      history::AnswerFacts answer{.answered = at,
                                  .toForeign = true,
                                  .english = english,
                                  .foreign = "le " + english,
                                  .given = ok ? "le " + english : "?",
                                  .right = ok};
      id = store.Record(id, test, answer);
    }
  }
}

std::string ListOf(const std::vector<std::string>& english) {
  std::string bytes;
  for (const std::string& text : english) bytes += text + ",le " + text + ",";
  return bytes;
}

// From the answer-checking question to the results: the due pairs of the
// language with the most, of two lists, each answer counted for its own
// list; nothing is written into the folder.
TEST_F(ScheduledLearner, PracticeFromStartToResults) {
  s.WriteFile("more.frn", ListOf({"cow", "pig", "hen"}));
  s.WriteFile("animals.frn", ListOf({"ant", "bee", "owl", "elk", "yak"}));
  s.WriteFile("reisen.grm", ListOf({"Zug", "Bahn", "Weg", "Tal", "Berg"}));
  std::string folder = s.dir().string();
  std::int64_t twoDaysAgo = now_ - 2 * kDay;
  Answered(path_, folder, "animals.frn", twoDaysAgo, {"ant", "bee"}, {"owl", "elk", "yak"});
  Answered(path_, folder, "more.frn", twoDaysAgo, {"cow"}, {"pig"});
  Answered(path_, folder, "reisen.grm", twoDaysAgo, {}, {"Zug", "Bahn", "Weg", "Tal"});
  // Right yesterday: due tomorrow.
  Answered(path_, folder, "more.frn", now_ - kDay, {"hen"}, {});
  std::vector<std::string> before = s.Files();

  PracticeStart start = ChoosePractice(path_, folder, {}, "", now_);
  ASSERT_EQ(start.status, 0) << (start.messages.empty() ? "" : start.messages.front());
  EXPECT_EQ(start.language, 1);
  std::vector<std::string> lists;
  for (const GatheredPair& pair : start.list.pairs)
    lists.push_back(pair.list + " " + pair.pair.english);
  // The misses of two days ago first, the least retrievable.
  EXPECT_EQ(lists, (std::vector<std::string>{"animals.frn owl", "animals.frn elk",
                                             "animals.frn yak", "more.frn pig", "animals.frn ant",
                                             "animals.frn bee", "more.frn cow"}));

  Learner learner(s, Knows({"owl", "pig"}));
  // Forgiving checking, typed answers, towards French; after that direction,
  // Esc to the menus, then the results.
  learner.stopAt = "You have completed all";
  learner.plan = {{key::Char('1')}, {key::Char('2')}, {key::Char('2')}, {key::Esc()},
                  {key::Esc()},     {key::Char('2')}, {key::Char('1')}};
  ASSERT_TRUE(s.Run(PracticeOpening(std::move(start))));
  EXPECT_EQ(s.Row(2), "       You answered 7 questions.  You got 5 correct.  You scored  71 %.");
  EXPECT_EQ(s.app.state.test.listName, "due pairs");

  EXPECT_EQ(Rows(path_,
                 "SELECT list, practice, pairs, answers, right_answers, typed_exact, "
                 "to_foreign FROM tests WHERE practice = 1 ORDER BY list"),
            (std::vector<std::string>{"animals.frn|1|5|5|4|0|5", "more.frn|1|2|2|1|0|2"}));
  EXPECT_EQ(Rows(path_, "SELECT count(*) FROM tests WHERE list LIKE '%due%'"),
            std::vector<std::string>{"0"});
  EXPECT_EQ(Rows(path_, "SELECT name, tests FROM lists ORDER BY name"),
            (std::vector<std::string>{"animals.frn|2", "more.frn|3", "reisen.grm|1"}));
  EXPECT_EQ(s.Files(), before);
}

// Fewer than 4 due: the line says how many and when the next falls due.
TEST_F(ScheduledLearner, FewerThanFourDue) {
  std::string folder = s.dir().string();
  struct Case {
    const char* what;
    std::vector<std::string> named;
    std::string language;
    std::vector<std::string> messages;
  };
  EXPECT_EQ(ChoosePractice(path_, folder, {}, "", now_).messages,
            std::vector<std::string>{"no pair is due now, and no other falls due"});
  Answered(path_, folder, "food.frn", now_ - kDay, {}, {"house", "dog", "cat"});
  Answered(path_, folder, "food.frn", now_ - 3600, {"bird"}, {});
  s.WriteFile("food.frn", ListOf({"house", "dog", "cat", "bird"}));
  const Case cases[] = {
      {"three due",
       {},
       "",
       {"3 pairs are due now in French (a test takes at least 4); the next falls due on "
        "2027-03-03 at 18:00"}},
      {"none of German", {}, "German", {"no pair is due now in German, and no other falls due"}},
      {"a list without a history",
       {"food", "nosuch.frn"},
       "",
       {"nosuch.frn: no tests of such a list recorded in this folder"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PracticeStart start = ChoosePractice(path_, folder, c.named, c.language, now_);
    EXPECT_EQ(start.status, practice_status::kNothingToPractise);
    EXPECT_EQ(start.messages, c.messages);
  }
}

}  // namespace
}  // namespace vocamira::test
