#include "history/recorder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "history/summaries.h"
#include "platform/state_files.h"

namespace vocamira::history {
namespace {

constexpr const char* kFileName = "history.sqlite3";

std::string Parent(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

std::string DatedSuffix(std::int64_t seconds) {
  std::time_t when = static_cast<std::time_t>(seconds);
  std::tm local{};
  localtime_r(&when, &local);
  char text[32];
  std::strftime(text, sizeof text, ".damaged-%Y%m%d-%H%M%S", &local);
  return text;
}

std::string Plural(int count, const char* word) {
  return std::to_string(count) + " " + word + (count == 1 ? "" : "s");
}

}  // namespace

std::optional<HistoryPlace> HistoryPlaceFromEnvironment() {
  if (const char* named = std::getenv("VOCAMIRA_HISTORY")) {
    if (*named == '\0') return std::nullopt;
    std::string path = named;
    if (path.front() != '/') path = CurrentFolder() + "/" + path;
    return HistoryPlace{path, false};
  }
  std::string state;
  if (const char* xdg = std::getenv("XDG_STATE_HOME"); xdg != nullptr && xdg[0] == '/') {
    state = xdg;
  } else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
    state = std::string(home) + "/.local/state";
  } else {
    return std::nullopt;  // no home to keep it in
  }
  return HistoryPlace{state + "/vocamira/" + kFileName, true};
}

Recorder::Recorder(HistoryPlace place, std::string folder, Clock clock, Preparation prepare)
    : place_(std::move(place)),
      folder_(std::move(folder)),
      clock_(std::move(clock)),
      prepare_(std::move(prepare)) {
  if (!clock_) clock_ = [] { return static_cast<std::int64_t>(std::time(nullptr)); };
}

Recorder::~Recorder() = default;

void Recorder::Failed(const std::string& reason) {
  store_.reset();
  givenUp_ = true;
  reason_ = reason;
}

// A damaged store is kept for whoever wants to look at it, with its log,
// under a name that tells when it was found; the log's index is rebuilt
// from the log, so it goes.
void Recorder::SetAside() {
  store_.reset();
  std::string aside = place_.path + DatedSuffix(clock_());
  if (int error = RenameAside(place_.path, aside); error != 0) {
    Failed(std::string("it is damaged and could not be set aside (") + std::strerror(error) + ")");
    return;
  }
  if (FileExists(place_.path + "-wal")) RenameAside(place_.path + "-wal", aside + "-wal");
  RemoveIfThere(place_.path + "-shm");
  damagedOnce_ = true;
  ordinaryTests_.clear();
  reviewTests_.clear();
  setAsideNote_ = "vocamira: the history " + place_.path + " was damaged; it is kept as " +
                  aside.substr(aside.rfind('/') + 1) + " and a new one was begun\n";
}

// Why the store cannot be written at all, in the user's words, found
// before SQLite makes anything: its own reason would be the first file it
// failed to open beside the store. Empty where it can be.
std::string Recorder::WhyNotWritable() const {
  std::string folder = Parent(place_.path);
  if (!FileExists(folder)) return "its folder " + folder + " does not exist";
  int error = vocamira::WhyNotWritable(place_.path);
  if (error == 0) return "";
  if (error == EROFS) return "the history is on a read-only file system";
  return std::string("it may not be written (") + std::strerror(error) + ")";
}

// A store this run made and could not write even its first answer to holds
// nothing: it goes, so a full disk leaves no empty file behind.
void Recorder::RemoveIfEmpty() {
  if (!made_ || recorded_ || HoldsBytes(place_.path) || HoldsBytes(place_.path + "-wal")) return;
  RemoveIfThere(place_.path);
  RemoveIfThere(place_.path + "-wal");
  RemoveIfThere(place_.path + "-shm");
}

bool Recorder::Open() {
  if (prepare_) {
    if (std::string reason = prepare_(); !reason.empty()) {
      Failed(reason);
      return false;
    }
  }
  if (place_.makeFolder) {
    if (int error = MakeFolders(Parent(place_.path)); error != 0) {
      Failed(std::string("its folder cannot be made (") + std::strerror(error) + ")");
      return false;
    }
  }
  if (std::string reason = WhyNotWritable(); !reason.empty()) {
    Failed(reason);
    return false;
  }
  for (;;) {
    made_ = made_ || !FileExists(place_.path);
    try {
      store_ = std::make_unique<Store>(place_.path, Store::Mode::Record);
      return true;
    } catch (const StoreError& error) {
      if (error.fault() != StoreFault::Damaged || damagedOnce_) {
        Failed(error.what());
        RemoveIfEmpty();
        return false;
      }
      SetAside();
      if (givenUp_) return false;
    }
  }
}

void Recorder::Record(const TestFacts& test, const AnswerFacts& answer, bool firstOfTest) {
  if (givenUp_ || (!store_ && !Open())) {
    ++notRecorded_;
    return;
  }
  std::int64_t now = clock_();
  TestFacts facts = test;
  facts.started = now;
  facts.folder = folder_;
  AnswerFacts given = answer;
  given.answered = now;
  std::map<std::string, std::int64_t>& tests = test.review ? reviewTests_ : ordinaryTests_;
  if (firstOfTest) tests.clear();
  for (;;) {
    std::int64_t& current = tests[FoldedListName(test.list)];
    try {
      current = store_->Record(current, facts, given);
      recorded_ = true;
      return;
    } catch (const StoreError& error) {
      // A store found damaged while writing is set aside once, and the
      // answer goes into the new one.
      if (error.fault() == StoreFault::Damaged && !damagedOnce_) {
        SetAside();
        if (!givenUp_ && Open()) continue;
      } else {
        Failed(error.what());
        RemoveIfEmpty();
      }
      ++notRecorded_;
      return;
    }
  }
}

std::string Recorder::ClosingNote() const {
  std::string note = setAsideNote_;
  if (notRecorded_ > 0) {
    note += "vocamira: " + Plural(notRecorded_, "answer") + (notRecorded_ == 1 ? " was" : " were") +
            " not recorded in the history " + place_.path + ": " + reason_ + "\n";
  }
  return note;
}

}  // namespace vocamira::history
