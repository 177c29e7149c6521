#include "platform/put_back.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include "platform/descriptor.h"
#include "platform/failure.h"
#include "platform/rewrite_copy.h"
#include "platform/save_files.h"

namespace vocamira::put_back {
namespace {

enum class Outcome {
  Finished,    // the rewrite was still going on, and has finished since
  PutBack,     // the list holds its old content again
  Kept,        // it could not be written: the copy stays
  Superseded,  // another program replaced the list since: it stays as it is
};

struct Note {
  std::string diskName;
  Outcome outcome;
};

std::vector<Note>& Notes() {
  static std::vector<Note> notes;
  return notes;
}

// The list is gone: its old content is the copy itself.
Outcome RenameCopyBack(const std::string& diskName) {
  if (rename(rewrite_copy::CopyName(diskName).c_str(), diskName.c_str()) != 0) return Outcome::Kept;
  // Where the sync fails, the rename is only not yet on the disk: at worst
  // the copy is put back once more after a power cut.
  static_cast<void>(save_files::SyncFolderQuietly("."));
  return Outcome::PutBack;
}

Outcome PutBackFrom(const std::string& diskName, int copy) {
  struct stat entry {};
  if (lstat(diskName.c_str(), &entry) != 0)
    return errno == ENOENT ? RenameCopyBack(diskName) : Outcome::Kept;
  Descriptor list(open(diskName.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  struct stat st {};
  if (list.get() < 0 || fstat(list.get(), &st) != 0 || !S_ISREG(st.st_mode)) return Outcome::Kept;
  // A rewrite that holds the list's lock is still going on: once it lets go,
  // a copy it has removed meanwhile is no leftover.
  static_cast<void>(flock(list.get(), LOCK_EX));
  struct stat copyNow {};
  if (fstat(copy, &copyNow) == 0 && copyNow.st_nlink == 0) return Outcome::Finished;
  // A whole new list renamed over the name since the save died is no torn
  // list: putting the old one back would throw the newer one away.
  if (rewrite_copy::TakenOfAnother(copy, st)) {
    rewrite_copy::Remove(diskName);
    return Outcome::Superseded;
  }
  return rewrite_copy::CopyWhole(copy, list.get()) && rewrite_copy::Remove(diskName)
             ? Outcome::PutBack
             : Outcome::Kept;
}

}  // namespace

bool Leftover(const std::string& diskName) {
  // Without blocking: a pipe of that name must not hold up the start.
  Descriptor copy(open(rewrite_copy::CopyName(diskName).c_str(),
                       O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (copy.get() < 0) return errno == ENOENT;
  struct stat st {};
  if (fstat(copy.get(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  Outcome outcome = PutBackFrom(diskName, copy.get());
  if (outcome != Outcome::Finished) Notes().push_back({diskName, outcome});
  return outcome != Outcome::Kept;
}

std::string TakeNotes() {
  std::string text;
  for (const Note& note : Notes()) {
    if (!text.empty()) text += '\n';
    text += "vocamira: a save of " + note.diskName + " did not finish";
    switch (note.outcome) {
      case Outcome::PutBack:
        text += ": the list is back as it was before that save";
        break;
      case Outcome::Kept:
        text += ", and its old content could not be put back: it is kept in " +
                rewrite_copy::CopyName(note.diskName);
        break;
      case Outcome::Superseded:
        text += ", and another program has replaced the list since: it is left as it is";
        break;
      case Outcome::Finished:
        break;
    }
  }
  Notes().clear();
  return text;
}

}  // namespace vocamira::put_back
