#include <sqlite3.h>

#include <string>
#include <vector>

#include "fixtures.h"
#include "harness.h"
#include "history/recorder.h"
#include "shell/answer_history.h"
#include "shell/language.h"
#include "sqlite_rows.h"
#include "testing/question_loop.h"
#include "testing/test_setup.h"
#include "testing_learner.h"

namespace vocamira::test {
namespace {

// Every answer right but the cat's, which is missed both ways in the test
// and given right in the review.
struct CatMissedOnce {
  int catAsked = 0;
  std::string operator()(const std::string& question) {
    static const std::vector<TestPair> pairs = {
        {"house", "la maison"}, {"dog", "le chien"}, {"cat", "le chat"}, {"bird", "l'oiseau"}};
    for (const TestPair& pair : pairs) {
      bool cat = pair.english == "cat";
      if (question == pair.english) return cat && catAsked++ < 2 ? "le chien" : pair.foreign;
      if (question == pair.foreign) return cat && catAsked++ < 2 ? "dog" : pair.english;
    }
    return "?";
  }
};

// The test and the review of the first scenario, from the answer-checking
// question to the test menu; what the learner saw.
// `beforeRun` comes once the list is written.
std::vector<std::string> TakeTestAndReview(Scenario& s,
                                           const std::function<void()>& beforeRun = nullptr) {
  SetLanguage(s.app.state.language, 1);
  s.WriteFile("food.frn", "house,la maison,dog,le chien,cat,le chat,bird,l'oiseau,");
  if (beforeRun) beforeRun();
  s.app.random.Seed(3);
  CatMissedOnce policy;
  Learner learner(s, [&policy](const std::string& question) { return policy(question); });
  learner.plan = {{key::Char('3')}, {key::Char('2')}};
  s.TypeText("1food");
  s.Type({key::Enter(), key::Char('2'), key::Char('2')});
  s.Run({AnswerCheckingQuestion});
  return learner.log;
}

// A store that cannot be written changes nothing of the test; the closing
// note tells how many answers were lost and why.
TEST(HistoryRecording, UnwritableStoreLeavesTheTest) {
  std::vector<std::string> untouched;
  {
    Scenario plain;
    untouched = TakeTestAndReview(plain);
  }
  ASSERT_GT(untouched.size(), 10u);
  enum class Fault { ReadOnly, Full, SizeLimit };
  struct Case {
    Fault fault;
    const char* reason;
  };
  const Case cases[] = {
      {Fault::ReadOnly, "its folder cannot be made (Read-only file system)"},
      {Fault::Full, "the disk is full"},
      {Fault::SizeLimit, "it would pass the file-size limit (ulimit -f)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    Scenario s;
    std::filesystem::path state = s.dir() / "state";
    std::filesystem::create_directory(state);
    std::optional<TmpfsOver> disk;
    std::optional<FileSizeLimit> limit;
    if (c.fault != Fault::SizeLimit) {
      disk.emplace(state, "64k");
      if (!disk->mounted()) GTEST_SKIP() << "no tmpfs can be mounted here";
      if (c.fault == Fault::Full) disk->Fill("filler");
      if (c.fault == Fault::ReadOnly) {
        ASSERT_TRUE(disk->MakeReadOnly());
      }
      ASSERT_EQ(chdir(s.dir().c_str()), 0);
    }
    std::string path = (state / "vocamira" / "history.sqlite3").string();
    history::Recorder recorder({path, true}, s.dir().string());
    s.app.recordAnswer = RecordInto(recorder);
    std::vector<std::string> seen = TakeTestAndReview(s, [&] {
      if (c.fault == Fault::SizeLimit) limit.emplace(0);
    });
    limit.reset();
    EXPECT_EQ(seen, untouched);
    EXPECT_EQ(recorder.ClosingNote(), "vocamira: 10 answers were not recorded in the history " +
                                          path + ": " + c.reason + "\n");
  }
}

// A trainer that has answered nothing has not touched the history, not even
// its folder; the first answer makes both.
TEST(HistoryRecording, StoreIsOpenedAtTheFirstAnswer) {
  Scenario s;
  SetLanguage(s.app.state.language, 1);
  s.WriteFile("food.frn", "house,la maison,dog,le chien,cat,le chat,bird,l'oiseau,");
  std::filesystem::path path = s.dir() / "state" / "vocamira" / "history.sqlite3";
  history::Recorder recorder({path.string(), true}, s.dir().string());
  s.app.recordAnswer = RecordInto(recorder);
  s.TypeText("1food");
  s.Type({key::Enter(), key::Char('2'), key::Char('2')});
  ASSERT_TRUE(s.Run({AnswerCheckingQuestion}));
  ASSERT_NE(s.Row(14).find("Type your answer:"), std::string::npos);
  EXPECT_FALSE(s.Exists("state"));
  // The same question asked again, and answered.
  s.TypeText("x");
  s.Type({key::Enter()});
  ASSERT_TRUE(s.Run({QuestionCycle}));
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(recorder.ClosingNote(), "");
}

TEST(HistoryRecording, TestAndReviewLandInStore) {
  Scenario s;
  SetLanguage(s.app.state.language, 1);
  s.WriteFile("food.frn", "house,la maison,dog,le chien,cat,le chat,bird,l'oiseau,");
  std::string path = (s.dir() / "state" / "vocamira" / "history.sqlite3").string();
  history::Recorder recorder({path, true}, s.dir().string(), [] { return std::int64_t{1000}; });
  s.app.recordAnswer = RecordInto(recorder);

  CatMissedOnce policy;
  Learner learner(s, [&policy](const std::string& question) { return policy(question); });
  // At the test menu after the test: the review, towards French first.
  learner.plan = {{key::Char('3')}, {key::Char('2')}};
  s.TypeText("1food");
  s.Type({key::Enter(), key::Char('2'), key::Char('2')});
  s.Run({AnswerCheckingQuestion});
  ASSERT_EQ(learner.asked.size(), 10u);

  EXPECT_EQ(Rows(path, "SELECT id, started, folder, list, language, review FROM tests"),
            (std::vector<std::string>{"1|1000|" + s.dir().string() + "|food.frn|French|0",
                                      "2|1000|" + s.dir().string() + "|food.frn|French|1"}));
  // Forgiving checking, typed answers, in the order given.
  EXPECT_EQ(Rows(path,
                 "SELECT test, multiple_choice, exact, to_foreign, count(*), sum(correct) "
                 "FROM answers GROUP BY test, to_foreign ORDER BY test, to_foreign DESC"),
            (std::vector<std::string>{"1|0|0|1|4|3", "1|0|0|0|4|3", "2|0|0|1|1|1", "2|0|0|0|1|1"}));
  EXPECT_EQ(Rows(path,
                 "SELECT test, to_foreign, english, foreign_text, given, correct FROM answers "
                 "WHERE english = 'cat' ORDER BY id"),
            (std::vector<std::string>{"1|1|cat|le chat|le chien|0", "1|0|cat|le chat|dog|0",
                                      "2|1|cat|le chat|le chat|1", "2|0|cat|le chat|cat|1"}));
  EXPECT_EQ(recorder.ClosingNote(), "");
  // The trainer's own files are those it had.
  EXPECT_EQ(s.Files(), (std::vector<std::string>{"food.frn", "state"}));
}

}  // namespace
}  // namespace vocamira::test
