#include "platform/save_record.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <optional>
#include <set>
#include <string_view>

#include "platform/descriptor.h"
#include "platform/failure.h"
#include "platform/rewrite_copy.h"
#include "platform/save_files.h"

namespace vocamira::save_record {
namespace {

constexpr const char* kRecordName = ".vocamira-record";
constexpr std::string_view kFirstLine = "vocamira-record 1\n";
// No save of the program names this many bytes (1,000 lists of a few
// hundred bytes each); a larger file is no record of ours.
constexpr std::size_t kLongestRecord = std::size_t{16} * 1024 * 1024;
// The names a note shows before "and N more".
constexpr std::size_t kNamesShown = 3;

std::vector<std::string>& Notes() {
  static std::vector<std::string> notes;
  return notes;
}

// A name as the record holds it: its length, a colon and its bytes, so that
// any byte a path may hold (a blank, a line end) reads back the same.
void AddField(std::string& text, const std::string& field) {
  text += ' ';
  text += std::to_string(field.size());
  text += ':';
  text += field;
}

std::string RecordText(const std::vector<Entry>& entries) {
  std::string text(kFirstLine);
  for (const Entry& entry : entries) {
    text += entry.copy.empty() ? "rename" : "rewrite";
    AddField(text, entry.temporary);
    AddField(text, entry.target);
    if (!entry.copy.empty()) AddField(text, entry.copy);
    text += '\n';
  }
  text += "end " + std::to_string(entries.size()) + "\n";
  return text;
}

// Reads the record as far as it goes.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  // The entries; `whole` says whether the record was completed.
  std::vector<Entry> Entries(bool& whole) {
    whole = false;
    std::vector<Entry> entries;
    if (!Take(kFirstLine)) return entries;
    for (;;) {
      if (Take("end ")) {
        std::optional<std::size_t> count = Number('\n');
        whole = count && *count == entries.size() && text_.empty();
        return entries;
      }
      bool rewrite = Take("rewrite");
      if (!rewrite && !Take("rename")) return entries;
      Entry entry;
      if (!Field(entry.temporary) || !Field(entry.target)) return entries;
      if (rewrite && !Field(entry.copy)) return entries;
      // A name taken to the middle of a line end is a record cut short.
      if (!Take("\n")) return entries;
      entries.push_back(std::move(entry));
    }
  }

 private:
  bool Take(std::string_view expected) {
    if (text_.substr(0, expected.size()) != expected) return false;
    text_.remove_prefix(expected.size());
    return true;
  }
  std::optional<std::size_t> Number(char end) {
    std::size_t value = 0;
    auto [next, error] = std::from_chars(text_.data(), text_.data() + text_.size(), value);
    if (error != std::errc() || next == text_.data()) return std::nullopt;
    text_.remove_prefix(static_cast<std::size_t>(next - text_.data()));
    if (!Take(std::string_view(&end, 1))) return std::nullopt;
    return value;
  }
  bool Field(std::string& field) {
    if (!Take(" ")) return false;
    std::optional<std::size_t> size = Number(':');
    if (!size || *size == 0 || *size > text_.size()) return false;
    field = std::string(text_.substr(0, *size));
    text_.remove_prefix(*size);
    return true;
  }

  std::string_view text_;
};

bool Exists(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0;
}

// Unlinks `path`; a missing one is no failure.
bool RemoveIfThere(const std::string& path) {
  return unlink(path.c_str()) == 0 || errno == ENOENT;
}

// A list of the save rewritten from its temporary file, where its copy says
// that the rewrite was not done yet.
bool RewriteForward(const Entry& entry) {
  Descriptor copy(open(entry.copy.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (copy.get() < 0) return errno == ENOENT && RemoveIfThere(entry.temporary);
  Descriptor list(open(entry.target.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  struct stat st {};
  if (list.get() < 0 || fstat(list.get(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  static_cast<void>(flock(list.get(), LOCK_EX));
  // A whole new list renamed over the name since the save died is newer
  // than this save: it stays.
  if (!rewrite_copy::TakenOfAnother(copy.get(), st)) {
    Descriptor temporary(
        open(entry.temporary.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (temporary.get() < 0 || !rewrite_copy::CopyWhole(temporary.get(), list.get())) return false;
  }
  return RemoveIfThere(entry.copy) && RemoveIfThere(entry.temporary);
}

bool RollForward(const std::vector<Entry>& entries) {
  bool done = true;
  std::set<std::string> folders;
  for (const Entry& entry : entries) {
    if (!entry.copy.empty()) {
      done = RewriteForward(entry) && done;
      continue;
    }
    // A temporary file that is gone was renamed before the kill.
    if (Exists(entry.temporary) && rename(entry.temporary.c_str(), entry.target.c_str()) != 0)
      done = false;
    folders.insert(save_files::FolderOf(entry.target));
  }
  for (const std::string& folder : folders)
    done = save_files::SyncFolderQuietly(folder) == 0 && done;
  return done;
}

// The lists were not touched before the record was whole: only the new
// contents and the copies go.
bool RollBack(const std::vector<Entry>& entries) {
  bool done = true;
  for (const Entry& entry : entries) {
    done = RemoveIfThere(entry.temporary) && done;
    if (!entry.copy.empty()) done = RemoveIfThere(entry.copy) && done;
  }
  return done;
}

std::string BaseOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

void Note(const std::vector<Entry>& entries, bool forward) {
  std::string names;
  for (std::size_t i = 0; i < entries.size() && i < kNamesShown; ++i)
    names += (i == 0 ? "" : ", ") + BaseOf(entries[i].target);
  if (entries.size() > kNamesShown)
    names += " and " + std::to_string(entries.size() - kNamesShown) + " more";
  Notes().push_back("vocamira: a save of " + std::to_string(entries.size()) + " files (" + names +
                    ") did not finish: " +
                    (forward ? "it has been finished" : "they are as they were before it"));
}

}  // namespace

void Write(const std::vector<Entry>& entries) {
  std::string text = RecordText(entries);
  Descriptor fd(open(kRecordName, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (fd.get() < 0) FailWithLastError();
  if (!WriteAll(fd.get(), text) || fsync(fd.get()) != 0 || fd.Close() != 0) {
    int error = errno;
    unlink(kRecordName);
    FailWithErrno(error);
  }
  if (int error = save_files::SyncFolderQuietly("."); error != 0) {
    unlink(kRecordName);
    FailWithErrno(error);
  }
}

void Remove() {
  // Not synced: a record that comes back after a power cut names only
  // temporary files and copies that are gone, and finishing it changes
  // nothing.
  unlink(kRecordName);
}

bool FinishUnfinished(SaveLock& lock) {
  Descriptor fd(open(kRecordName, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (fd.get() < 0) {
    if (errno == ENOENT) return true;
    lock.KeepMarker();
    return false;
  }
  struct stat st {};
  if (fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) ||
      static_cast<std::size_t>(st.st_size) > kLongestRecord) {
    lock.KeepMarker();
    return false;
  }
  std::string text(static_cast<std::size_t>(st.st_size), '\0');
  std::ptrdiff_t got = ReadAllAt(fd.get(), 0, text.data(), text.size());
  if (got < 0) {
    lock.KeepMarker();
    return false;
  }
  text.resize(static_cast<std::size_t>(got));
  bool whole = false;
  std::vector<Entry> entries = Reader(text).Entries(whole);
  bool done = whole ? RollForward(entries) : RollBack(entries);
  if (!done) {
    // Done again by the next start, from the start.
    lock.KeepMarker();
    return false;
  }
  unlink(kRecordName);
  static_cast<void>(save_files::SyncFolderQuietly("."));
  if (!entries.empty()) Note(entries, whole);
  return true;
}

std::string TakeNotes() {
  std::string text;
  for (const std::string& note : Notes()) text += (text.empty() ? "" : "\n") + note;
  Notes().clear();
  return text;
}

}  // namespace vocamira::save_record
