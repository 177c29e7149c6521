#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fixtures.h"
#include "history/recorder.h"
#include "history/store.h"
#include "sqlite_rows.h"

namespace vocamira::history {
namespace {

using vocamira::test::ReadBytes;
using vocamira::test::Rows;
using vocamira::test::ScopedEnv;
using vocamira::test::TempDir;
using vocamira::test::TmpfsOver;
using vocamira::test::WriteBytes;

void Execute(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
      << sqlite3_errmsg(db);
  sqlite3_close(db);
}

TestFacts Food() {
  TestFacts test;
  test.list = "food.frn";
  test.language = "French";
  return test;
}

AnswerFacts Answer(const std::string& english, bool right) {
  AnswerFacts answer;
  answer.toForeign = true;
  answer.english = english;
  answer.foreign = "le " + english;
  answer.given = right ? answer.foreign : "?";
  answer.right = right;
  return answer;
}

// A store as the first version of the program left it, made by hand: the
// type of test and the checking were kept with the test.
constexpr const char* kVersion1Store = R"(
CREATE TABLE tests(id INTEGER PRIMARY KEY, started INTEGER NOT NULL, folder TEXT NOT NULL,
  list TEXT NOT NULL, language TEXT NOT NULL, multiple_choice INTEGER NOT NULL,
  exact INTEGER NOT NULL, review INTEGER NOT NULL);
CREATE TABLE answers(id INTEGER PRIMARY KEY, test INTEGER NOT NULL REFERENCES tests(id),
  answered INTEGER NOT NULL, to_foreign INTEGER NOT NULL, english TEXT NOT NULL,
  foreign_text TEXT NOT NULL, given TEXT NOT NULL, correct INTEGER NOT NULL);
INSERT INTO tests VALUES(1, 100, '/lists', 'food.frn', 'French', 1, 0, 0);
INSERT INTO tests VALUES(2, 200, '/lists', 'food.frn', 'French', 0, 1, 0);
INSERT INTO answers VALUES(1, 1, 101, 1, 'cat', 'le chat', 'le chat', 1);
INSERT INTO answers VALUES(2, 2, 201, 0, 'dog', 'le chien', 'cat', 0);
PRAGMA user_version = 1;
)";

TEST(HistoryStore, VersionOneStepsUpKeepingAnswers) {
  TempDir dir;
  std::string path = (dir.path() / "history.sqlite3").string();
  Execute(path, kVersion1Store);
  {
    Store store(path, Store::Mode::Record);
    store.Record(0, Food(), Answer("bird", true));
  }
  EXPECT_EQ(Rows(path, "PRAGMA user_version"), std::vector<std::string>{"3"});
  EXPECT_EQ(
      Rows(path, "SELECT test, english, multiple_choice, exact, correct FROM answers ORDER BY id"),
      (std::vector<std::string>{"1|cat|1|0|1", "2|dog|0|1|0", "3|bird|0|0|1"}));
  EXPECT_EQ(
      Rows(path, "SELECT id, started, folder, list, language, review FROM tests WHERE id = 1"),
      std::vector<std::string>{"1|100|/lists|food.frn|French|0"});
  // The answers of version 1 are in the summaries too.
  EXPECT_EQ(Rows(path, "SELECT english, asked_to_foreign, asked_to_english FROM pairs ORDER BY id"),
            (std::vector<std::string>{"cat|1|0", "dog|0|1", "bird|1|0"}));
}

// A store of version 2 as this program's tables were then: the answers and
// their tests alone.
constexpr const char* kVersion2Schema = R"(
CREATE TABLE tests(id INTEGER PRIMARY KEY, started INTEGER NOT NULL, folder TEXT NOT NULL,
  list TEXT NOT NULL, language TEXT NOT NULL, review INTEGER NOT NULL);
CREATE TABLE answers(id INTEGER PRIMARY KEY, test INTEGER NOT NULL REFERENCES tests(id),
  answered INTEGER NOT NULL, multiple_choice INTEGER NOT NULL, exact INTEGER NOT NULL,
  to_foreign INTEGER NOT NULL, english TEXT NOT NULL, foreign_text TEXT NOT NULL,
  given TEXT NOT NULL, correct INTEGER NOT NULL);
CREATE INDEX answers_by_test ON answers(test);
CREATE INDEX tests_by_list ON tests(folder, list);
PRAGMA user_version = 2;
)";

// What the store keeps beside the answers, as queries; a store of version 2
// did not know a test's pairs, nor that it was a practice.
constexpr const char* kTestTallies =
    "SELECT id, list_id, first_answer, last_answer, answers, right_answers, multiple_choice, "
    "typed_exact, to_foreign, score FROM tests ORDER BY id";
const char* const kSummaryQueries[] = {
    "SELECT * FROM lists ORDER BY id",
    kTestTallies,
    "SELECT * FROM pairs ORDER BY id",
    "SELECT * FROM list_days ORDER BY list_id, day",
    "SELECT * FROM folder_days ORDER BY folder, day",
};

// A history with a bit of everything: two folders, a list under two
// spellings, tests and reviews in both directions, multiple choice and
// typed, answers seconds, hours, days and months apart, and one given on a
// clock set back.
void RecordVariedHistory(const std::string& path) {
  Store store(path, Store::Mode::Record);
  struct Given {
    std::int64_t at;
    const char* list;
    const char* folder;
    bool review;
    bool toForeign;
    const char* english;
    bool right;
  };
  const Given answers[] = {
      {1000, "food.frn", "/a", false, true, "cat", true},
      {1010, "food.frn", "/a", false, true, "dog", false},
      {1020, "food.frn", "/a", false, false, "cat", true},
      {1400, "food.frn", "/a", true, true, "dog", true},
      {90000, "FOOD.frn", "/a", false, true, "dog", false},
      {90005, "FOOD.frn", "/a", false, true, "cat", true},
      {80000, "FOOD.frn", "/a", false, true, "dog", true},  // the clock set back
      {80010, "FOOD.frn", "/a", false, false, "dog", true},
      {500000, "reisen.grm", "/a", false, true, "Zug", true},
      {500000, "food.frn", "/b", false, true, "cat", false},
      {9000000, "food.frn", "/a", false, false, "cat", false},
      {9000060, "food.frn", "/a", true, false, "cat", true},
  };
  std::int64_t test = 0;
  std::string last;
  for (std::size_t i = 0; i < std::size(answers); ++i) {
    const Given& given = answers[i];
    std::string key = std::string(given.folder) + given.list + (given.review ? "r" : "t");
    if (key != last) test = 0;
    last = key;
    TestFacts facts{.started = given.at,
                    .folder = given.folder,
                    .list = given.list,
                    .language = std::string(given.list).ends_with(".grm") ? "German" : "French",
                    .review = given.review};
    AnswerFacts answer = Answer(given.english, given.right);
    answer.answered = given.at;
    answer.toForeign = given.toForeign;
    answer.multipleChoice = i % 3 == 0;
    answer.exactChecking = i % 2 == 0;
    test = store.Record(test, facts, answer);
  }
}

// The step from version 2 replays the answers there into the summaries that
// recording them makes now, for the trainer and for `vocamira history` alike.
TEST(HistoryStore, VersionTwoStepsUpToWhatRecordingMade) {
  TempDir dir;
  std::string recorded = (dir.path() / "recorded.sqlite3").string();
  RecordVariedHistory(recorded);
  for (Store::Mode mode : {Store::Mode::Record, Store::Mode::Read}) {
    SCOPED_TRACE(mode == Store::Mode::Record ? "the trainer" : "a reader");
    std::string old = (dir.path() / (mode == Store::Mode::Record ? "old1" : "old2")).string();
    Execute(old, kVersion2Schema);
    Execute(old, "ATTACH '" + recorded +
                     "' AS recorded; INSERT INTO tests SELECT id, started, folder, list, "
                     "language, review FROM recorded.tests; INSERT INTO answers SELECT * FROM "
                     "recorded.answers;");
    { Store stepped(old, mode); }
    EXPECT_EQ(Rows(old, "PRAGMA user_version"), std::vector<std::string>{"3"});
    for (const char* query : kSummaryQueries) {
      SCOPED_TRACE(query);
      EXPECT_EQ(Rows(old, query), Rows(recorded, query));
    }
  }
  // It holds what the model makes of each pair's answers.
  EXPECT_EQ(Rows(recorded,
                 "SELECT p.english, p.asked_to_foreign, p.missed_to_foreign, p.asked_to_english "
                 "FROM pairs p JOIN lists l ON l.id = p.list_id WHERE l.folder = '/a' AND "
                 "l.folded = 'food.frn' ORDER BY p.id"),
            (std::vector<std::string>{"cat|2|0|3", "dog|4|2|1"}));
}

// The summaries are moved on in the transaction of their answer: where they
// cannot be written, the answer is not kept either.
TEST(HistoryStore, AnswerAndSummariesAreOneTransaction) {
  TempDir dir;
  std::string path = (dir.path() / "history.sqlite3").string();
  Store store(path, Store::Mode::Record);
  std::int64_t test = store.Record(0, Food(), Answer("cat", true));
  Execute(path,
          "CREATE TRIGGER refused BEFORE UPDATE ON pairs BEGIN SELECT RAISE(ABORT, 'no'); END;");
  EXPECT_THROW(store.Record(test, Food(), Answer("cat", false)), StoreError);
  EXPECT_EQ(Rows(path, "SELECT count(*) FROM answers"), std::vector<std::string>{"1"});
  EXPECT_EQ(Rows(path, "SELECT answers, right_answers FROM tests"),
            std::vector<std::string>{"1|1"});
  EXPECT_EQ(Rows(path, "SELECT answers FROM list_days"), std::vector<std::string>{"1"});
  EXPECT_EQ(Rows(path, "SELECT last_answer = first_answer FROM lists"),
            std::vector<std::string>{"1"});
}

TEST(HistoryStore, NewerVersionIsLeftAlone) {
  TempDir dir;
  std::string path = (dir.path() / "history.sqlite3").string();
  Execute(path, "CREATE TABLE later(x); PRAGMA user_version = 4;");
  std::string before = ReadBytes(path);
  Recorder recorder({path, false}, "/lists", [] { return std::int64_t{0}; });
  recorder.Record(Food(), Answer("cat", true), true);
  EXPECT_EQ(recorder.ClosingNote(), "vocamira: 1 answer was not recorded in the history " + path +
                                        ": it was made by a newer version of Vocamira\n");
  try {
    Store reader(path, Store::Mode::Read);
    ADD_FAILURE() << "a reader opened a newer store";
  } catch (const StoreError& error) {
    EXPECT_EQ(error.fault(), StoreFault::TooNew);
  }
  EXPECT_TRUE(ReadBytes(path) == before) << "the newer store was changed";
}

// Another program holding the store's write lock past the busy timeout: the
// answer is not recorded, nor are the rest of the run's (no second wait).
// A store not yet in WAL mode is held while the trainer switches it, which
// waits for the lock like any write and gives up the same way.
TEST(HistoryStore, LockedStoreGivesUpOnce) {
  struct Case {
    const char* journal;  // the store's mode when the holder takes the lock
    const char* hold;
  };
  const Case cases[] = {
      {"PRAGMA journal_mode = WAL", "BEGIN EXCLUSIVE"},
      {"PRAGMA journal_mode = DELETE", "BEGIN IMMEDIATE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.journal);
    TempDir dir;
    std::string path = (dir.path() / "history.sqlite3").string();
    Store(path, Store::Mode::Record).Record(0, Food(), Answer("cat", true));
    Execute(path, c.journal);
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, c.hold, nullptr, nullptr, nullptr), SQLITE_OK);
    Recorder recorder({path, false}, "/lists");
    recorder.Record(Food(), Answer("dog", true), true);
    recorder.Record(Food(), Answer("bird", true), false);
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    EXPECT_EQ(recorder.ClosingNote(), "vocamira: 2 answers were not recorded in the history " +
                                          path + ": another program holds it locked\n");
    EXPECT_EQ(Rows(path, "SELECT english FROM answers"), std::vector<std::string>{"cat"});
  }
}

// 2026-12-26 10:20:30 local time: the time a damaged store is found in the
// tests of its set-aside, which names the store it keeps after it.
std::int64_t TheDayOfTheFind() {
  std::tm when{};
  when.tm_year = 126, when.tm_mon = 11, when.tm_mday = 26;
  when.tm_hour = 10, when.tm_min = 20, when.tm_sec = 30, when.tm_isdst = -1;
  return std::mktime(&when);
}

// A damaged store is set aside under a dated name, with its bytes as they
// were, and the answers go on into a new one.
TEST(HistoryStore, DamagedStoreIsSetAsideAndANewOneBegun) {
  struct Damage {
    const char* what;
    void (*make)(const std::string& path);
  };
  const Damage damages[] = {
      {"no database at all",
       [](const std::string& path) { WriteBytes(path, std::string(4096, 'x')); }},
      {"a page overwritten",
       [](const std::string& path) {
         Store(path, Store::Mode::Record).Record(0, Food(), Answer("cat", true));
         Execute(path, "PRAGMA wal_checkpoint(TRUNCATE);");
         std::string bytes = ReadBytes(path);
         // The pages after the first hold the tables; garble them all.
         for (std::size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0xA5);
         WriteBytes(path, bytes);
       }},
      {"a database of something else",
       [](const std::string& path) { Execute(path, "CREATE TABLE recipes(name);"); }},
  };
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.what);
    TempDir dir;
    std::string path = (dir.path() / "history.sqlite3").string();
    damage.make(path);
    std::string before = ReadBytes(path);
    std::int64_t seconds = TheDayOfTheFind();
    Recorder recorder({path, false}, "/lists", [seconds] { return seconds; });
    recorder.Record(Food(), Answer("dog", false), true);
    recorder.Record(Food(), Answer("bird", true), false);

    std::string aside = path + ".damaged-20261226-102030";
    EXPECT_TRUE(ReadBytes(aside) == before) << "the damaged bytes are not kept as they were";
    EXPECT_EQ(Rows(path, "SELECT test, english, correct FROM answers"),
              (std::vector<std::string>{"1|dog|0", "1|bird|1"}));
    EXPECT_EQ(recorder.ClosingNote(), "vocamira: the history " + path +
                                          " was damaged; it is kept as "
                                          "history.sqlite3.damaged-20261226-102030 and a new "
                                          "one was begun\n");
  }
}

// The log of a damaged store goes aside with it: left beside the new store,
// it would be read as the new one's.
TEST(HistoryStore, DamagedStoreKeepsItsLogWithIt) {
  TempDir dir;
  std::string path = (dir.path() / "history.sqlite3").string();
  const std::string log = std::string(64, 'w');
  WriteBytes(path, std::string(4096, 'x'));
  WriteBytes(path + "-wal", log);
  std::int64_t seconds = TheDayOfTheFind();
  Recorder recorder({path, false}, "/lists", [seconds] { return seconds; });
  recorder.Record(Food(), Answer("dog", false), true);
  EXPECT_EQ(ReadBytes(path + ".damaged-20261226-102030-wal"), log);
  EXPECT_EQ(Rows(path, "SELECT english FROM answers"), std::vector<std::string>{"dog"});
}

// Two trainers that answer at the same time both keep every answer, each in
// a test of its own.
TEST(HistoryStore, TwoTrainersRecordAtOnce) {
  TempDir dir;
  std::string path = (dir.path() / "history.sqlite3").string();
  constexpr int kAnswers = 150;
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  std::vector<pid_t> children;
  for (int trainer = 0; trainer < 2; ++trainer) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Both begin on a store that neither has made yet, once both are there.
      char go;
      close(ready[1]);
      if (read(ready[0], &go, 1) != 0) _exit(3);
      Recorder recorder({path, false}, "/lists/" + std::to_string(trainer));
      for (int i = 0; i < kAnswers; ++i) recorder.Record(Food(), Answer("cat", i % 2), i == 0);
      std::string note = recorder.ClosingNote();
      // The note names the fault when this fails; it goes out before _exit.
      if (!note.empty() && write(2, note.data(), note.size()) < 0) _exit(2);
      _exit(note.empty() ? 0 : 1);
    }
    children.push_back(child);
  }
  close(ready[0]);
  close(ready[1]);  // both children start now
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
  EXPECT_EQ(Rows(path,
                 "SELECT folder, count(*), sum(correct) FROM answers JOIN tests ON "
                 "tests.id = answers.test GROUP BY test ORDER BY folder"),
            (std::vector<std::string>{"/lists/0|150|75", "/lists/1|150|75"}));
}

// Every answer is on the disk before its verdict is shown: each commit
// syncs the log, which WAL mode does only with synchronous=FULL.
TEST(HistoryStore, EachAnswerIsSyncedAtItsCommit) {
  TempDir dir;
  std::string path = (dir.path() / "history.sqlite3").string();
  Store store(path, Store::Mode::Record);
  Statement synchronous = store.Prepare("PRAGMA synchronous");
  ASSERT_TRUE(store.Step(synchronous.get()));
  EXPECT_EQ(sqlite3_column_int(synchronous.get(), 0), 2) << "not synchronous=FULL";
}

// SQLite's own VFS with one change: its first sleep lets go of the store
// that `holder` keeps in another journal mode, as another trainer that has
// finished its schema would. So the store is held exactly until the
// recorder has once waited for it.
sqlite3* holder = nullptr;
sqlite3_vfs lettingGo{};
int (*realSleep)(sqlite3_vfs*, int) = nullptr;
int SleepThenLetGo(sqlite3_vfs* vfs, int microseconds) {
  if (holder != nullptr) {
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    holder = nullptr;
  }
  return realSleep(vfs, microseconds);
}

TEST(HistoryStore, TheSwitchToWalWaitsForTheLock) {
  TempDir dir;
  std::string path = (dir.path() / "history.sqlite3").string();
  Store(path, Store::Mode::Record).Record(0, Food(), Answer("cat", true));
  Execute(path, "PRAGMA journal_mode = DELETE");
  ASSERT_EQ(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_vfs* real = sqlite3_vfs_find(nullptr);
  lettingGo = *real;
  lettingGo.zName = "letting-go";
  realSleep = real->xSleep;
  lettingGo.xSleep = SleepThenLetGo;
  ASSERT_EQ(sqlite3_vfs_register(&lettingGo, 1), SQLITE_OK);
  Recorder recorder({path, false}, "/lists");
  recorder.Record(Food(), Answer("dog", true), true);
  sqlite3_vfs_unregister(&lettingGo);
  EXPECT_EQ(holder, nullptr) << "the recorder never waited";
  if (holder != nullptr) sqlite3_close(holder);
  holder = nullptr;
  EXPECT_EQ(recorder.ClosingNote(), "");
  EXPECT_EQ(Rows(path, "SELECT english FROM answers"), (std::vector<std::string>{"cat", "dog"}));
}

// A store that cannot be written is read all the same: on a read-only disk
// without its log and index beside it, as a store closed in order leaves
// itself. The trainer's line names why nothing was recorded, and a store
// that could not take even the first answer is not left behind empty.
TEST(HistoryStore, UnwritableStoreIsReadAndSaysWhy) {
  TempDir dir;
  dir.Enter();  // the tmpfs moves the current folder; this brings it back
  std::filesystem::path disk = dir.path() / "disk";
  std::filesystem::create_directory(disk);
  std::string original = (dir.path() / "history.sqlite3").string();
  Store(original, Store::Mode::Record).Record(0, Food(), Answer("cat", true));
  TmpfsOver tmpfs(disk, "64k");
  if (!tmpfs.mounted()) GTEST_SKIP() << "no tmpfs can be mounted here";
  std::string path = (disk / "history.sqlite3").string();
  WriteBytes(path, ReadBytes(original));
  ASSERT_TRUE(tmpfs.MakeReadOnly());
  {
    Store store(path, Store::Mode::Read);
    Statement answers = store.Prepare("SELECT english FROM answers");
    ASSERT_TRUE(store.Step(answers.get()));
    EXPECT_EQ(reinterpret_cast<const char*>(sqlite3_column_text(answers.get(), 0)),
              std::string("cat"));
  }
  Recorder onReadOnly({path, false}, "/lists");
  onReadOnly.Record(Food(), Answer("dog", true), true);
  EXPECT_EQ(onReadOnly.ClosingNote(), "vocamira: 1 answer was not recorded in the history " + path +
                                          ": the history is on a read-only file system\n");

  std::string nowhere = (dir.path() / "missing" / "history.sqlite3").string();
  Recorder inNoFolder({nowhere, false}, "/lists");
  inNoFolder.Record(Food(), Answer("dog", true), true);
  EXPECT_EQ(inNoFolder.ClosingNote(), "vocamira: 1 answer was not recorded in the history " +
                                          nowhere + ": its folder " +
                                          (dir.path() / "missing").string() + " does not exist\n");
}

TEST(HistoryStore, FullDiskLeavesNoEmptyStore) {
  TempDir dir;
  dir.Enter();  // the tmpfs moves the current folder; this brings it back
  std::filesystem::path disk = dir.path() / "disk";
  std::filesystem::create_directory(disk);
  TmpfsOver tmpfs(disk, "64k");
  if (!tmpfs.mounted()) GTEST_SKIP() << "no tmpfs can be mounted here";
  tmpfs.Fill("filler");
  std::string path = (disk / "history.sqlite3").string();
  Recorder recorder({path, false}, "/lists");
  recorder.Record(Food(), Answer("dog", true), true);
  EXPECT_EQ(recorder.ClosingNote(),
            "vocamira: 1 answer was not recorded in the history " + path + ": the disk is full\n");
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_FALSE(std::filesystem::exists(path + "-wal"));
}

TEST(HistoryPlace, FromTheEnvironment) {
  struct Case {
    std::optional<std::string> history, state, home;
    std::optional<std::string> path;  // nullopt: nothing is recorded
    bool makeFolder;
  };
  const Case cases[] = {
      {std::nullopt, "/s", "/h", "/s/vocamira/history.sqlite3", true},
      {std::nullopt, std::nullopt, "/h", "/h/.local/state/vocamira/history.sqlite3", true},
      {std::nullopt, "", "/h", "/h/.local/state/vocamira/history.sqlite3", true},
      {std::nullopt, "rel/state", "/h", "/h/.local/state/vocamira/history.sqlite3", true},
      {std::nullopt, std::nullopt, std::nullopt, std::nullopt, false},
      {"/elsewhere/h.db", "/s", "/h", "/elsewhere/h.db", false},
      {"", "/s", "/h", std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.history.value_or("(unset)") + " " + c.state.value_or("(unset)"));
    ScopedEnv history("VOCAMIRA_HISTORY", c.history);
    ScopedEnv state("XDG_STATE_HOME", c.state);
    ScopedEnv home("HOME", c.home);
    std::optional<HistoryPlace> place = HistoryPlaceFromEnvironment();
    ASSERT_EQ(place.has_value(), c.path.has_value());
    if (!place) continue;
    EXPECT_EQ(place->path, *c.path);
    EXPECT_EQ(place->makeFolder, c.makeFolder);
  }
}

}  // namespace
}  // namespace vocamira::history
