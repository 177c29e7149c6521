#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "history/store.h"

namespace vocamira::history {

// Where the history is kept: VOCAMIRA_HISTORY when it is set (set and empty:
// nowhere), else $XDG_STATE_HOME/vocamira/history.sqlite3, or
// ~/.local/state/vocamira/history.sqlite3 when XDG_STATE_HOME is unset, empty
// or not an absolute path.
struct HistoryPlace {
  std::string path;
  // The state folder of the default place, made on the first answer.
  bool makeFolder = false;
};
std::optional<HistoryPlace> HistoryPlaceFromEnvironment();

// Records the answers of one run of the trainer. The store is opened at the
// first answer, not at start, so a trainer that tests nothing never touches
// it. Nothing here throws or draws: an answer that cannot be recorded is
// counted, and ClosingNote says so once the terminal is given back. A damaged
// store is set aside under a dated name and a new one begun. Once the store
// has failed for another reason the rest of the run records nothing, so a
// full disk or a lock does not slow every answer.
class Recorder {
 public:
  using Clock = std::function<std::int64_t()>;
  // What must be done before the store is first opened (in the trainer,
  // loading SQLite: history/sqlite_on_demand.h): empty when it is done, else
  // why the history cannot be kept, which ends the recording as any other
  // failure does.
  using Preparation = std::function<std::string()>;

  // `folder`: the absolute path of the lists' folder (the current one).
  Recorder(HistoryPlace place, std::string folder, Clock clock = nullptr,
           Preparation prepare = nullptr);
  ~Recorder();

  // One answer; `test` tells its list (the time and the folder are the
  // recorder's). `firstOfTest`: the test (or the review) begins with it.
  // The review's answers form tests of their own, beside the ordinary one
  // whose answers may go on after a review. A test of pairs of several lists
  // (a practice of the due pairs) is kept as a test of each list, with the
  // answers of that list's pairs.
  void Record(const TestFacts& test, const AnswerFacts& answer, bool firstOfTest);
  // The lines for standard error (each ending in a line end), or empty.
  std::string ClosingNote() const;

 private:
  bool Open();
  void SetAside();
  void Failed(const std::string& reason);
  std::string WhyNotWritable() const;
  void RemoveIfEmpty();

  HistoryPlace place_;
  std::string folder_;
  Clock clock_;
  Preparation prepare_;
  std::unique_ptr<Store> store_;
  bool givenUp_ = false;
  bool damagedOnce_ = false;
  bool made_ = false;      // this run made the store's file
  bool recorded_ = false;  // an answer of this run is in it
  // The store's test of each list in the ordinary test under way and in its
  // review, by the list's name.
  std::map<std::string, std::int64_t> ordinaryTests_;
  std::map<std::string, std::int64_t> reviewTests_;
  int notRecorded_ = 0;
  std::string reason_;
  std::string setAsideNote_;
};

}  // namespace vocamira::history
