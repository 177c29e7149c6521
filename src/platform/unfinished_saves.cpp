#include "platform/unfinished_saves.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "platform/directory.h"
#include "platform/failure.h"
#include "platform/file_names.h"
#include "platform/put_back.h"
#include "platform/rewrite_copy.h"
#include "platform/save_files.h"
#include "platform/save_lock.h"
#include "platform/save_record.h"

namespace vocamira::unfinished_saves {
namespace {

// What the folder holds that a save left behind.
struct Leftovers {
  std::vector<std::string> temporaries;
  std::vector<std::string> links;   // whose targets may have one beside them
  std::vector<std::string> copies;  // the lists that have a copy
};

bool IsLink(const dirent* entry) {
  if (entry->d_type == DT_LNK) return true;
  if (entry->d_type != DT_UNKNOWN) return false;
  struct stat st {};
  return lstat(entry->d_name, &st) == 0 && S_ISLNK(st.st_mode);
}

// A folder that cannot be read is thrown as its failure.
Leftovers Read() {
  Leftovers found;
  Directory dir;
  while (const dirent* entry = dir.Next()) {
    std::string name = entry->d_name;
    if (save_files::IsTemporaryName(name)) {
      found.temporaries.push_back(name);
      continue;
    }
    std::string list = rewrite_copy::ListOfCopy(name);
    if (!list.empty()) {
      std::optional<std::string> typable = TypableName(list.c_str());
      if (typable && IsUsableFileName(*typable)) found.copies.push_back(list);
      continue;
    }
    if (IsLink(entry)) found.links.push_back(name);
  }
  return found;
}

// The look, under `lock`: all cleared, or the marker kept.
void Clear(SaveLock& lock) {
  // Renamed into place before the temporary files are cleared.
  if (!save_record::FinishUnfinished(lock)) return;
  Leftovers found;
  try {
    found = Read();
  } catch (const Failure&) {
    lock.KeepMarker();
    return;
  }
  for (const std::string& temporary : found.temporaries) {
    if (unlink(temporary.c_str()) != 0 && errno != ENOENT) lock.KeepMarker();
  }
  for (const std::string& link : found.links) save_files::RemoveLeftoverTemporary(link);
  for (const std::string& list : found.copies) {
    if (!put_back::Leftover(list)) lock.KeepMarker();
  }
  lock.Cleared();
}

}  // namespace

void Finish() {
  SaveLock lock = SaveLock::ForLook();
  if (lock.held()) Clear(lock);
}

SaveLock BeginSave(const std::string& folder) {
  SaveLock lock = SaveLock::Hold(folder);
  if (lock.held() && lock.needed() && folder == ".") Clear(lock);
  return lock;
}

}  // namespace vocamira::unfinished_saves
