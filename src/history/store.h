#pragma once

// The history of answers: one SQLite file that every trainer of the user
// writes to, one transaction per answer, so that a program killed in the
// middle of a test loses nothing already answered. Texts in the store are
// UTF-8; times are seconds since the epoch.
//
// Besides the answers it keeps their summaries (history/summaries.h): a row
// per list, the tallies of each test, each pair's tallies and memory state
// in each direction, and the tallies of each day, of a list and of a
// folder. Each answer moves them on in its own transaction, so they never
// disagree with the answers, and the reports read them instead of every
// answer.
//
// The file is in WAL mode with a busy timeout, so two trainers (and a
// `vocamira history` reading) at once all get their turn. Its schema carries
// a version (PRAGMA user_version); an older store is stepped up, one version
// at a time, in the transaction that opens it. A store of a newer version is
// left alone.

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

namespace vocamira::history {

inline constexpr int kSchemaVersion = 3;
// How long a write waits for another trainer's, in milliseconds: far longer
// than one answer takes, short enough that a store locked for good does not
// hold up a test for long.
inline constexpr int kBusyTimeoutMs = 2000;

// Why the store could not be opened, read or written.
enum class StoreFault {
  Damaged,  // not a database, corrupt, or a database that is no history
  TooNew,   // made by a newer program
  Missing,  // no such file (only when it is opened for reading)
  Other,    // full, read-only, locked, an I/O error ...
};

class StoreError : public std::runtime_error {
 public:
  StoreError(StoreFault fault, const std::string& reason)
      : std::runtime_error(reason), fault_(fault) {}
  StoreFault fault() const { return fault_; }

 private:
  StoreFault fault_;
};

// What a test is: where its list lives and whether it is the review.
struct TestFacts {
  std::int64_t started = 0;
  std::string folder;  // the list's folder, an absolute path
  std::string list;    // NAME.EXT
  std::string language;
  bool review = false;
  // The questions it had to ask of the list in each direction: the list's
  // pairs (of a practice, those of this list among the due pairs); of a
  // review, the missed questions it gathered. 0: not known (a store of
  // version 2 did not keep it).
  int pairs = 0;
  // A practice of the due pairs of several lists (`vocamira practice`),
  // whose answers are kept with the lists they came from.
  bool practice = false;
};

struct AnswerFacts {
  std::int64_t answered = 0;
  bool multipleChoice = false;
  bool exactChecking = false;
  bool toForeign = false;
  std::string english;
  std::string foreign;
  std::string given;
  bool right = false;
};

struct StatementDeleter {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

class RecordedRows;

class Store {
 public:
  enum class Mode { Record, Read };

  // Opens the store at `path`, creating it for Record, and steps its schema
  // up to kSchemaVersion. Throws StoreError; Missing when a reader finds no
  // file, or an empty one.
  Store(const std::string& path, Mode mode);
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  // Records one answer, and moves its summaries on, in its own transaction;
  // `test` 0 begins a new test with `facts` in the same transaction. Returns
  // the answer's test.
  std::int64_t Record(std::int64_t test, const TestFacts& facts, const AnswerFacts& answer);

  // A statement over the store, for the readers and the writers of its rows.
  Statement Prepare(const char* sql);
  // Runs statements that give no rows.
  void Execute(const char* sql);
  // Throws StoreError for a result of sqlite3_step that is neither a row nor
  // the end.
  bool Step(sqlite3_stmt* statement);

  sqlite3* handle() { return db_; }

 private:
  void Open(const std::string& path);
  void OpenForReading(const std::string& path);
  void SwitchToWal();
  [[noreturn]] void Throw(int result);
  void KeepLogAtClose();
  void StepUp();

  sqlite3* db_ = nullptr;
  bool recording_;
  std::unique_ptr<RecordedRows> rows_;
};

}  // namespace vocamira::history
