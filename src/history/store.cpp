#include "history/store.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <iterator>
#include <string_view>

#include "history/recorded_rows.h"
#include "history/summary_replay.h"
#include "platform/state_files.h"

namespace vocamira::history {
namespace {

// A new store is made as version 2 was and stepped up as an old one is, so
// every store of a version has the same schema.
// Version 1 kept the type of test and the checking with the test; both can
// change in the middle of a test (the direction menu's "3", the
// answer-checking question), so version 2 keeps them with each answer.
constexpr const char* kCreateVersion2 = R"(
CREATE TABLE tests(
  id INTEGER PRIMARY KEY,
  started INTEGER NOT NULL,
  folder TEXT NOT NULL,
  list TEXT NOT NULL,
  language TEXT NOT NULL,
  review INTEGER NOT NULL);
CREATE TABLE answers(
  id INTEGER PRIMARY KEY,
  test INTEGER NOT NULL REFERENCES tests(id),
  answered INTEGER NOT NULL,
  multiple_choice INTEGER NOT NULL,
  exact INTEGER NOT NULL,
  to_foreign INTEGER NOT NULL,
  english TEXT NOT NULL,
  foreign_text TEXT NOT NULL,
  given TEXT NOT NULL,
  correct INTEGER NOT NULL);
CREATE INDEX answers_by_test ON answers(test);
CREATE INDEX tests_by_list ON tests(folder, list);
PRAGMA user_version = 2;
)";

constexpr const char* kVersion1To2 = R"(
ALTER TABLE answers ADD COLUMN multiple_choice INTEGER NOT NULL DEFAULT 0;
ALTER TABLE answers ADD COLUMN exact INTEGER NOT NULL DEFAULT 0;
UPDATE answers SET
  multiple_choice = (SELECT multiple_choice FROM tests WHERE tests.id = answers.test),
  exact = (SELECT exact FROM tests WHERE tests.id = answers.test);
ALTER TABLE tests DROP COLUMN multiple_choice;
ALTER TABLE tests DROP COLUMN exact;
CREATE INDEX answers_by_test ON answers(test);
CREATE INDEX tests_by_list ON tests(folder, list);
PRAGMA user_version = 2;
)";

// Version 3 keeps the summaries beside the answers (summaries.h): the lists,
// each test's tallies, each pair's tallies and memory state in each
// direction (NULL while it was never asked that way), and the tallies of
// each day, of a list and of a folder. The step fills them in by replaying
// the answers already there (ReplayAnswers), so a learner keeps their past.
constexpr const char* kVersion2To3 = R"(
CREATE TABLE lists(
  id INTEGER PRIMARY KEY,
  folder TEXT NOT NULL,
  folded TEXT NOT NULL,
  name TEXT NOT NULL,
  language TEXT NOT NULL,
  tests INTEGER NOT NULL,
  reviews INTEGER NOT NULL,
  first_answer INTEGER NOT NULL,
  last_answer INTEGER NOT NULL,
  UNIQUE(folder, folded));
ALTER TABLE tests ADD COLUMN list_id INTEGER NOT NULL DEFAULT 0;
ALTER TABLE tests ADD COLUMN pairs INTEGER NOT NULL DEFAULT 0;
ALTER TABLE tests ADD COLUMN practice INTEGER NOT NULL DEFAULT 0;
ALTER TABLE tests ADD COLUMN first_answer INTEGER NOT NULL DEFAULT 0;
ALTER TABLE tests ADD COLUMN last_answer INTEGER NOT NULL DEFAULT 0;
ALTER TABLE tests ADD COLUMN answers INTEGER NOT NULL DEFAULT 0;
ALTER TABLE tests ADD COLUMN right_answers INTEGER NOT NULL DEFAULT 0;
ALTER TABLE tests ADD COLUMN multiple_choice INTEGER NOT NULL DEFAULT 0;
ALTER TABLE tests ADD COLUMN typed_exact INTEGER NOT NULL DEFAULT 0;
ALTER TABLE tests ADD COLUMN to_foreign INTEGER NOT NULL DEFAULT 0;
ALTER TABLE tests ADD COLUMN score INTEGER NOT NULL DEFAULT 0;
DROP INDEX IF EXISTS tests_by_list;
CREATE TABLE pairs(
  id INTEGER PRIMARY KEY,
  list_id INTEGER NOT NULL REFERENCES lists(id),
  english TEXT NOT NULL,
  foreign_text TEXT NOT NULL,
  asked_to_foreign INTEGER NOT NULL DEFAULT 0,
  missed_to_foreign INTEGER NOT NULL DEFAULT 0,
  last_missed_to_foreign INTEGER NOT NULL DEFAULT 0,
  stability_to_foreign REAL,
  difficulty_to_foreign REAL,
  last_asked_to_foreign INTEGER,
  due_to_foreign INTEGER,
  asked_to_english INTEGER NOT NULL DEFAULT 0,
  missed_to_english INTEGER NOT NULL DEFAULT 0,
  last_missed_to_english INTEGER NOT NULL DEFAULT 0,
  stability_to_english REAL,
  difficulty_to_english REAL,
  last_asked_to_english INTEGER,
  due_to_english INTEGER,
  UNIQUE(list_id, english, foreign_text));
CREATE TABLE list_days(
  list_id INTEGER NOT NULL,
  day INTEGER NOT NULL,
  answers INTEGER NOT NULL,
  right_answers INTEGER NOT NULL,
  due_answers INTEGER NOT NULL,
  due_right INTEGER NOT NULL,
  PRIMARY KEY(list_id, day)) WITHOUT ROWID;
CREATE TABLE folder_days(
  folder TEXT NOT NULL,
  day INTEGER NOT NULL,
  answers INTEGER NOT NULL,
  right_answers INTEGER NOT NULL,
  due_answers INTEGER NOT NULL,
  due_right INTEGER NOT NULL,
  PRIMARY KEY(folder, day)) WITHOUT ROWID;
CREATE INDEX tests_by_list_id ON tests(list_id, first_answer);
CREATE INDEX tests_by_score ON tests(list_id, review, score);
PRAGMA user_version = 3;
)";

// The step from each older version to the next, by the version it starts
// from: its statements, then the rows it makes from what is there.
struct SchemaStep {
  const char* sql;
  void (*fill)(Store& store);
};
constexpr SchemaStep kSteps[] = {
    {nullptr, nullptr}, {kVersion1To2, nullptr}, {kVersion2To3, ReplayAnswers}};
static_assert(std::size(kSteps) == kSchemaVersion);

// The reason in the user's words, by SQLite's primary result code.
struct ReasonText {
  int code;
  const char* text;
};
constexpr ReasonText kReasons[] = {
    {SQLITE_FULL, "the disk is full"},
    {SQLITE_READONLY, "it cannot be written (read-only)"},
    {SQLITE_PERM, "it may not be written"},
    {SQLITE_BUSY, "another program holds it locked"},
    {SQLITE_LOCKED, "another program holds it locked"},
    {SQLITE_CORRUPT, "it is damaged"},
    {SQLITE_NOTADB, "it is damaged"},
    {SQLITE_CANTOPEN, "it cannot be opened"},
    {SQLITE_IOERR, "reading or writing it failed"},
    {SQLITE_NOMEM, "there is not enough memory"},
};

std::string ReasonFor(sqlite3* db, int result) {
  int primary = result & 0xff;
  std::string reason = sqlite3_errstr(result);
  for (const ReasonText& entry : kReasons) {
    if (entry.code == primary) reason = entry.text;
  }
  // The system's own word says more (no such folder, permission denied, a
  // file too large), except where the reason is already the system's.
  int error = db != nullptr ? sqlite3_system_errno(db) : 0;
  // A full disk and a file-size limit are both SQLite's "full".
  if (error == EFBIG) return "it would pass the file-size limit (ulimit -f)";
  if (error != 0 && primary != SQLITE_FULL && primary != SQLITE_CORRUPT &&
      primary != SQLITE_NOTADB && primary != SQLITE_BUSY) {
    reason += std::string(" (") + std::strerror(error) + ")";
  }
  return reason;
}

// The store as a URI that opens it immutable: "file:" and the path, with
// the characters a URI gives a meaning escaped.
std::string ImmutableUri(const std::string& path) {
  std::string uri = "file:";
  for (char c : path) {
    if (c == '%' || c == '?' || c == '#') {
      constexpr const char* kHex = "0123456789abcdef";
      uri += '%';
      uri += kHex[static_cast<unsigned char>(c) >> 4];
      uri += kHex[static_cast<unsigned char>(c) & 0xf];
    } else {
      uri += c;
    }
  }
  return uri + "?immutable=1";
}

StoreFault FaultFor(int result) {
  int primary = result & 0xff;
  if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB) return StoreFault::Damaged;
  return StoreFault::Other;
}

}  // namespace

Store::Store(const std::string& path, Mode mode) : recording_(mode == Mode::Record) {
  try {
    Open(path);
  } catch (...) {
    rows_.reset();
    sqlite3_close(db_);
    throw;
  }
}

void Store::Open(const std::string& path) {
  if (recording_) {
    int result =
        sqlite3_open_v2(path.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (result != SQLITE_OK) Throw(result);
  } else {
    OpenForReading(path);
  }
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  // Stepped up first: a file that is no history is found before anything
  // of it is changed.
  StepUp();
  if (!recording_) return;
  SwitchToWal();
  // Every answer reaches the disk before the verdict is shown: FULL syncs
  // the log at each commit.
  Execute("PRAGMA synchronous = FULL");
  rows_ = std::make_unique<RecordedRows>(*this);
}

// A store the user may read but not write is still read (it cannot be
// stepped up, so it must be of this version). A store in WAL mode is read
// through its index, the -shm file, which SQLite makes beside it; where it
// cannot (a read-only medium, a folder without write permission) and no
// -shm is there, it is opened as immutable, which reads the file alone and
// takes no lock: what only a write beside it could change. A log (-wal)
// holding answers not yet in the file cannot be read so, and is said.
void Store::OpenForReading(const std::string& path) {
  int result =
      sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  if ((result & 0xff) == SQLITE_CANTOPEN && sqlite3_system_errno(db_) == ENOENT)
    throw StoreError(StoreFault::Missing, "there is no history yet");
  if (result != SQLITE_OK) {
    sqlite3_close(db_);
    db_ = nullptr;
    result =
        sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
  }
  if (result != SQLITE_OK) Throw(result);
  // The index is needed at the first read.
  result = sqlite3_exec(db_, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
  int primary = result & 0xff;
  if (primary != SQLITE_CANTOPEN && primary != SQLITE_READONLY) return;
  if (HoldsBytes(path + "-wal"))
    throw StoreError(StoreFault::Other, "its log " + path +
                                            "-wal holds answers that can only be read where an "
                                            "index can be made beside it (" +
                                            ReasonFor(db_, result) + ")");
  sqlite3_close(db_);
  db_ = nullptr;
  result = sqlite3_open_v2(ImmutableUri(path).c_str(), &db_,
                           SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
  if (result != SQLITE_OK) Throw(result);
}

Store::~Store() {
  rows_.reset();
  sqlite3_close(db_);
}

// Switching a file that is not yet in WAL mode rewrites its first page, and
// SQLite takes the write lock for it from inside a read, where the busy
// handler is not called: a second trainer that starts on a new store at the
// moment the first holds the lock would meet SQLITE_BUSY at once and record
// nothing. So the switch waits for the lock as every other write does, up to
// the busy timeout, and only then gives up as for a store held locked.
void Store::SwitchToWal() {
  using Clock = std::chrono::steady_clock;
  constexpr int kLongestPauseMs = 50;
  Clock::time_point giveUp = Clock::now() + std::chrono::milliseconds(kBusyTimeoutMs);
  for (int pauseMs = 1;; pauseMs = std::min(2 * pauseMs, kLongestPauseMs)) {
    int result = sqlite3_exec(db_, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
    if (result == SQLITE_OK) return;
    if ((result & 0xff) != SQLITE_BUSY || Clock::now() >= giveUp) Throw(result);
    sqlite3_sleep(pauseMs);
  }
}

void Store::Execute(const char* sql) {
  int result = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
  if (result != SQLITE_OK) Throw(result);
}

void Store::Throw(int result) {
  StoreFault fault = FaultFor(result);
  if (fault == StoreFault::Damaged) KeepLogAtClose();
  throw StoreError(fault, ReasonFor(db_, result));
}

// A damaged store is set aside whole, its log with it. Closed as usual, its
// last connection would checkpoint the log into the damaged file (so its
// bytes are no longer what was found) and delete it.
void Store::KeepLogAtClose() {
  int on = 1;
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_file_control(db_, "main", SQLITE_FCNTL_PERSIST_WAL, &on);
}

Statement Store::Prepare(const char* sql) {
  sqlite3_stmt* statement = nullptr;
  int result = sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr);
  if (result != SQLITE_OK) Throw(result);
  return Statement(statement);
}

bool Store::Step(sqlite3_stmt* statement) {
  int result = sqlite3_step(statement);
  if (result == SQLITE_ROW) return true;
  if (result == SQLITE_DONE) return false;
  sqlite3_reset(statement);
  Throw(result);
}

// Read and stepped up under the write lock, so that two trainers starting on
// a new or an old store at once do not both make or step it.
void Store::StepUp() {
  Statement version = Prepare("PRAGMA user_version");
  Step(version.get());
  int current = sqlite3_column_int(version.get(), 0);
  version.reset();
  if (current == kSchemaVersion) return;
  if (current > kSchemaVersion)
    throw StoreError(StoreFault::TooNew, "it was made by a newer version of Vocamira");
  // A reader makes nothing: an empty file holds no history yet.
  if (current == 0 && !recording_) throw StoreError(StoreFault::Missing, "there is no history yet");
  Execute("BEGIN IMMEDIATE");
  try {
    version = Prepare("PRAGMA user_version");
    Step(version.get());
    current = sqlite3_column_int(version.get(), 0);
    version.reset();
    if (current == 0) {
      Statement tables = Prepare("SELECT count(*) FROM sqlite_master");
      Step(tables.get());
      if (sqlite3_column_int(tables.get(), 0) != 0) {
        KeepLogAtClose();
        throw StoreError(StoreFault::Damaged, "it is a database but no history");
      }
      tables.reset();
      Execute(kCreateVersion2);
      current = 2;
    }
    for (; current < kSchemaVersion; ++current) {
      const SchemaStep& step = kSteps[current];
      Execute(step.sql);
      if (step.fill != nullptr) step.fill(*this);
    }
    Execute("COMMIT");
  } catch (...) {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

std::int64_t Store::Record(std::int64_t test, const TestFacts& facts, const AnswerFacts& answer) {
  Execute("BEGIN IMMEDIATE");
  try {
    test = rows_->Record(test, facts, answer);
    Execute("COMMIT");
  } catch (...) {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
  return test;
}

}  // namespace vocamira::history
