#include "platform/whole_file_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <utility>

#include "platform/descriptor.h"
#include "platform/failure.h"
#include "platform/in_place_rewrite.h"
#include "platform/put_back.h"
#include "platform/rewrite_copy.h"
#include "platform/save_files.h"
#include "platform/save_lock.h"
#include "platform/save_record.h"
#include "platform/unfinished_saves.h"

namespace vocamira::whole_file {
namespace {

enum class Route {
  Create,        // no entry has the name
  Rename,        // a plain file of this directory with one link
  BesideTarget,  // a symbolic link to a file with one link: renamed in its folder
  InPlace,       // a file with other hard links
};

struct Target {
  Route route = Route::Create;
  struct stat file {};  // the file itself (where a link leads), unless Create
};

Target TargetOf(const std::string& diskName) {
  Target target;
  struct stat entry {};
  if (lstat(diskName.c_str(), &entry) != 0) {
    if (errno == ENOENT) return target;
    FailWithLastError();
  }
  target.file = entry;
  bool isLink = S_ISLNK(entry.st_mode);
  if (isLink && stat(diskName.c_str(), &target.file) != 0) {
    // A dangling link: creating the file would put it wherever the link
    // points, outside this directory.
    if (errno == ENOENT) Fail(failure::kBadFileName);
    FailWithLastError();
  }
  if (!S_ISREG(target.file.st_mode)) Fail(failure::kBadFileName);
  if (target.file.st_nlink > 1) {
    target.route = Route::InPlace;
  } else {
    target.route = isLink ? Route::BesideTarget : Route::Rename;
  }
  return target;
}

// The owner and mode of the file being replaced, so that the new file takes
// its place for every user. False when they cannot be given (another
// user's file): the file is then rewritten in place instead.
bool TakeOwnerAndMode(int fd, const struct stat& old) {
  struct stat now {};
  if (fstat(fd, &now) != 0) return false;
  if ((now.st_uid != old.st_uid || now.st_gid != old.st_gid) &&
      fchown(fd, old.st_uid, old.st_gid) != 0)
    return false;
  // After the owner: a change of owner clears the set-id bits.
  return fchmod(fd, old.st_mode & 07777) == 0;
}

// The new content under the temporary name of `path`, not yet synced. -1
// when the folder will not take it (no new entry, the owner cannot be kept):
// nothing has changed then. A failure to write the content itself is thrown,
// with no temporary file left.
int WriteTemporary(const std::string& path, const struct stat* old, std::string_view bytes) {
  std::string temp = save_files::TemporaryPathOf(path);
  // A killed save's leftover also clears the way for this write's own.
  unlink(temp.c_str());
  Descriptor fd(open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
  if (fd.get() < 0) return -1;
  if (old != nullptr && !TakeOwnerAndMode(fd.get(), *old)) {
    unlink(temp.c_str());
    return -1;
  }
  if (!WriteAllAt(fd.get(), 0, bytes)) {
    int error = errno;
    unlink(temp.c_str());
    FailWithErrno(error);
  }
  return fd.release();
}

// The new content under the temporary name of `path`, synced, then renamed
// over `path` and its folder synced: the old file stays whole until the new
// one is. -1 when the folder will not take it (no new entry, no rename, the
// owner cannot be kept): nothing has changed then. A failure to write the
// content itself is thrown, with the old file untouched.
int WriteAndRename(const std::string& path, const struct stat* old, std::string_view bytes) {
  Descriptor fd(WriteTemporary(path, old, bytes));
  if (fd.get() < 0) return -1;
  std::string temp = save_files::TemporaryPathOf(path);
  if (fsync(fd.get()) != 0) {
    int error = errno;
    unlink(temp.c_str());
    FailWithErrno(error);
  }
  if (rename(temp.c_str(), path.c_str()) != 0) {
    unlink(temp.c_str());
    return -1;
  }
  save_files::SyncFolder(save_files::FolderOf(path));
  return fd.release();
}

// The file made anew under its own name, where no temporary file can be
// made; in a closed directory this fails as the directory refuses it.
int CreateInPlace(const std::string& diskName, std::string_view bytes) {
  Descriptor fd(open(diskName.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
  if (fd.get() < 0) FailWithLastError();
  if (!WriteAllAt(fd.get(), 0, bytes) || fsync(fd.get()) != 0) {
    int error = errno;
    unlink(diskName.c_str());
    FailWithErrno(error);
  }
  save_files::SyncDirectory();
  return fd.release();
}

// Where a link leads, as a path the rename can use.
std::string LinkTarget(const std::string& diskName) {
  std::unique_ptr<char, decltype(&std::free)> real(realpath(diskName.c_str(), nullptr), &std::free);
  if (real == nullptr) FailWithLastError();
  return real.get();
}

}  // namespace

void RequireFileOrFree(const std::string& diskName) {
  TargetOf(diskName);
}

namespace {

// A file's way to its new content, once it is checked and any leftover of
// an earlier save is cleared.
Target Prepare(const std::string& diskName) {
  put_back::Leftover(diskName);
  Target target = TargetOf(diskName);
  // Refused before anything changes, whichever way the file is written.
  if (target.route != Route::Create && access(diskName.c_str(), W_OK) != 0) FailWithLastError();
  // The rewrite in place clears its own under the file's lock.
  if (target.route != Route::InPlace) save_files::RemoveLeftoverTemporary(diskName);
  return target;
}

// A save of WriteTogether whose new content waits, synced, in its
// temporary file for the record.
struct Staged {
  std::size_t index;  // in the saves
  save_record::Entry entry;
  // A rewrite in place: the list, open and locked, and the new content.
  Descriptor list{-1};
  Descriptor temporary{-1};
};

// Until the record is whole, a failure takes every temporary file and copy
// away: the lists themselves are not touched before it.
class StagedFiles {
 public:
  ~StagedFiles() {
    if (committed_) return;
    for (const Staged& file : files) {
      unlink(file.entry.temporary.c_str());
      if (!file.entry.copy.empty()) unlink(file.entry.copy.c_str());
    }
  }
  void Commit() { committed_ = true; }
  std::vector<Staged> files;

 private:
  bool committed_ = false;
};

// Syncs the temporary files not yet synced: all are started on their way to
// the disk before any is waited for, so one commit of the file system's
// journal takes them all. A rename's temporary file is then closed, so a
// save of many files holds few open.
void SyncStaged(std::vector<Staged>& files, std::vector<Descriptor>& unsynced, std::size_t& current,
                std::size_t from) {
  for (const Descriptor& fd : unsynced)
    static_cast<void>(sync_file_range(fd.get(), 0, 0, SYNC_FILE_RANGE_WRITE));
  for (std::size_t i = 0; i < unsynced.size(); ++i) {
    current = files[from + i].index;
    if (fsync(unsynced[i].get()) != 0) FailWithLastError();
  }
  for (std::size_t i = 0; i < unsynced.size(); ++i) {
    if (!files[from + i].entry.copy.empty()) files[from + i].temporary = std::move(unsynced[i]);
  }
  unsynced.clear();
}

// The new content of save `i` into a temporary file: renamed over its
// target after the record, or, where no rename can be done, copied into the
// list after it. False where neither can be made ready (a folder that takes
// no new entry): the save is then written alone, after the others.
bool Stage(const Save& save, std::size_t i, SaveLock& lock, StagedFiles& staged,
           std::vector<Descriptor>& unsynced) {
  Target target = Prepare(save.diskName);
  if (target.route != Route::InPlace) {
    std::string path =
        target.route == Route::BesideTarget ? LinkTarget(save.diskName) : save.diskName;
    Descriptor fd(
        WriteTemporary(path, target.route == Route::Create ? nullptr : &target.file, save.bytes));
    if (fd.get() >= 0) {
      staged.files.push_back({i, {save_files::TemporaryPathOf(path), path, ""}});
      unsynced.push_back(std::move(fd));
      return true;
    }
    if (target.route == Route::Create) return false;
  }
  // Rewritten in place, through a link too: the new content waits beside
  // the list's copy, in this folder. The copy is made first, as it passes
  // through the same temporary name.
  Descriptor list = in_place::BeginRewrite(save.diskName, save.bytes.size(), lock);
  if (list.get() < 0) return false;
  std::string temporary = save_files::TemporaryName(save.diskName);
  int made = -1;
  try {
    made = WriteTemporary(save.diskName, nullptr, save.bytes);
  } catch (const Failure&) {
    rewrite_copy::Remove(save.diskName);
    throw;
  }
  Descriptor fd(made);
  if (fd.get() < 0) {
    rewrite_copy::Remove(save.diskName);
    return false;
  }
  staged.files.push_back({i,
                          {temporary, save.diskName, rewrite_copy::CopyName(save.diskName)},
                          std::move(list),
                          Descriptor(-1)});
  unsynced.push_back(std::move(fd));
  return true;
}

// After the record: the rewrites in place, each from its temporary file.
// A failure puts that list's old content back and takes every other
// temporary file and copy left away, and the record with them: the caller
// tells which lists were written.
void Rewrite(std::vector<Staged>& rewrites, std::size_t& current,
             const std::function<void(std::size_t)>& done, SaveLock& lock) {
  for (std::size_t k = 0; k < rewrites.size(); ++k) {
    Staged& file = rewrites[k];
    current = file.index;
    if (rewrite_copy::CopyWhole(file.temporary.get(), file.list.get())) {
      if (!rewrite_copy::Remove(file.entry.target)) lock.KeepMarker();
      unlink(file.entry.temporary.c_str());
      done(file.index);
      continue;
    }
    int error = errno;
    if (!rewrite_copy::PutBackInto(file.entry.target, file.list.get())) lock.KeepMarker();
    unlink(file.entry.temporary.c_str());
    // The lists after it are untouched.
    for (std::size_t rest = k + 1; rest < rewrites.size(); ++rest) {
      if (!rewrite_copy::Remove(rewrites[rest].entry.target)) lock.KeepMarker();
      unlink(rewrites[rest].entry.temporary.c_str());
    }
    save_record::Remove();
    FailWithErrno(error);
  }
}

}  // namespace

void WriteTogether(const std::vector<Save>& saves, std::size_t& current,
                   const std::function<void(std::size_t)>& done) {
  SaveLock lock = unfinished_saves::BeginSave();
  if (saves.size() == 1) {
    current = 0;
    close(Write(saves[0].diskName, saves[0].bytes, lock));
    done(0);
    return;
  }
  // The temporary files of a batch stay open until synced, well below the
  // usual limit of 1,024 open files.
  constexpr std::size_t kBatch = 256;
  StagedFiles staged;
  std::vector<Descriptor> unsynced;
  std::vector<std::size_t> alone;  // written one at a time after the others
  std::size_t synced = 0;
  for (std::size_t i = 0; i < saves.size(); ++i) {
    current = i;
    if (!Stage(saves[i], i, lock, staged, unsynced)) alone.push_back(i);
    if (unsynced.size() == kBatch) {
      SyncStaged(staged.files, unsynced, current, synced);
      synced = staged.files.size();
    }
  }
  SyncStaged(staged.files, unsynced, current, synced);
  std::vector<save_record::Entry> entries;
  entries.reserve(staged.files.size());
  for (const Staged& file : staged.files) entries.push_back(file.entry);
  // From here on the save is finished forward, even by the next start.
  // Without the lock there is no marker either, nor room for the record.
  if (staged.files.size() > 1 && lock.held()) save_record::Write(entries);
  staged.Commit();
  std::set<std::string> folders;
  std::vector<Staged> rewrites;
  for (Staged& file : staged.files) {
    current = file.index;
    if (!file.entry.copy.empty()) {
      rewrites.push_back(std::move(file));
      continue;
    }
    if (rename(file.entry.temporary.c_str(), file.entry.target.c_str()) != 0) {
      unlink(file.entry.temporary.c_str());
      alone.push_back(file.index);
      continue;
    }
    folders.insert(save_files::FolderOf(file.entry.target));
    done(file.index);
  }
  for (const std::string& folder : folders) save_files::SyncFolder(folder);
  Rewrite(rewrites, current, done, lock);
  save_record::Remove();
  for (std::size_t i : alone) {
    current = i;
    close(Write(saves[i].diskName, saves[i].bytes, lock));
    done(i);
  }
}

int Write(const std::string& diskName, std::string_view bytes) {
  SaveLock lock = unfinished_saves::BeginSave();
  return Write(diskName, bytes, lock);
}

int Write(const std::string& diskName, std::string_view bytes, SaveLock& lock) {
  Target target = Prepare(diskName);
  switch (target.route) {
    case Route::Create:
      if (int fd = WriteAndRename(diskName, nullptr, bytes); fd >= 0) return fd;
      return CreateInPlace(diskName, bytes);
    case Route::Rename:
      if (int fd = WriteAndRename(diskName, &target.file, bytes); fd >= 0) return fd;
      break;
    case Route::BesideTarget:
      if (int fd = WriteAndRename(LinkTarget(diskName), &target.file, bytes); fd >= 0) return fd;
      break;
    case Route::InPlace:
      break;
  }
  return in_place::Rewrite(diskName, bytes, lock);
}

}  // namespace vocamira::whole_file
