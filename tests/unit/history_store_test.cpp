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
  EXPECT_EQ(Rows(path, "PRAGMA user_version"), std::vector<std::string>{"2"});
  EXPECT_EQ(
      Rows(path, "SELECT test, english, multiple_choice, exact, correct FROM answers ORDER BY id"),
      (std::vector<std::string>{"1|cat|1|0|1", "2|dog|0|1|0", "3|bird|0|0|1"}));
  EXPECT_EQ(Rows(path, "SELECT * FROM tests WHERE id = 1"),
            std::vector<std::string>{"1|100|/lists|food.frn|French|0"});
}

TEST(HistoryStore, NewerVersionIsLeftAlone) {
  TempDir dir;
  std::string path = (dir.path() / "history.sqlite3").string();
  Execute(path, "CREATE TABLE later(x); PRAGMA user_version = 9;");
  Recorder recorder({path, false}, "/lists", [] { return std::int64_t{0}; });
  recorder.Record(Food(), Answer("cat", true), true);
  EXPECT_EQ(recorder.ClosingNote(), "vocamira: 1 answer was not recorded in the history " + path +
                                        ": it was made by a newer version of Vocamira\n");
  EXPECT_EQ(Rows(path, "SELECT name FROM sqlite_master"), std::vector<std::string>{"later"});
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
