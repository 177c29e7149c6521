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
#include "platform/save_files.h"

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

void RemoveLeftoverTemporary(const std::string& diskName) {
  unlink(save_files::TemporaryName(diskName).c_str());
  // A link's own replacement is made beside its target.
  struct stat entry {};
  if (lstat(diskName.c_str(), &entry) != 0 || !S_ISLNK(entry.st_mode)) return;
  std::unique_ptr<char, decltype(&std::free)> real(realpath(diskName.c_str(), nullptr), &std::free);
  if (real != nullptr) unlink(save_files::TemporaryPathOf(real.get()).c_str());
}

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
  if (target.route != Route::InPlace) RemoveLeftoverTemporary(diskName);
  return target;
}

// A save of WriteTogether whose new content waits in its temporary file.
struct Pending {
  std::size_t index;  // in the saves
  std::string path;   // what it is renamed over: the file, or a link's target
  Descriptor fd;
};

// Until the renames begin, every temporary file goes with a failure.
class TemporaryFiles {
 public:
  ~TemporaryFiles() {
    if (!kept_) {
      for (const Pending& file : files) unlink(save_files::TemporaryPathOf(file.path).c_str());
    }
  }
  void Keep() { kept_ = true; }
  std::vector<Pending> files;

 private:
  bool kept_ = false;
};

// The saves from `first` to before `last` as one save: each keeps its
// temporary file open until it is synced.
void WriteGroup(const std::vector<Save>& saves, std::size_t first, std::size_t last,
                std::size_t& current, const std::function<void(std::size_t)>& done) {
  TemporaryFiles waiting;
  std::vector<std::size_t> alone;  // written one at a time after the others
  for (std::size_t i = first; i < last; ++i) {
    current = i;
    Target target = Prepare(saves[i].diskName);
    if (target.route == Route::InPlace) {
      alone.push_back(i);
      continue;
    }
    std::string path =
        target.route == Route::BesideTarget ? LinkTarget(saves[i].diskName) : saves[i].diskName;
    Descriptor fd(WriteTemporary(path, target.route == Route::Create ? nullptr : &target.file,
                                 saves[i].bytes));
    if (fd.get() < 0) {
      alone.push_back(i);
      continue;
    }
    waiting.files.push_back({i, path, std::move(fd)});
  }
  // All start on their way to the disk before any is waited for, so one
  // commit of the file system's journal takes them all.
  for (const Pending& file : waiting.files)
    static_cast<void>(sync_file_range(file.fd.get(), 0, 0, SYNC_FILE_RANGE_WRITE));
  for (const Pending& file : waiting.files) {
    current = file.index;
    if (fsync(file.fd.get()) != 0) FailWithLastError();
  }
  waiting.Keep();
  std::set<std::string> folders;
  for (const Pending& file : waiting.files) {
    current = file.index;
    std::string temp = save_files::TemporaryPathOf(file.path);
    if (rename(temp.c_str(), file.path.c_str()) != 0) {
      unlink(temp.c_str());
      alone.push_back(file.index);
      continue;
    }
    folders.insert(save_files::FolderOf(file.path));
    done(file.index);
  }
  for (const std::string& folder : folders) save_files::SyncFolder(folder);
  for (std::size_t i : alone) {
    current = i;
    close(Write(saves[i].diskName, saves[i].bytes));
    done(i);
  }
}

}  // namespace

void WriteTogether(const std::vector<Save>& saves, std::size_t& current,
                   const std::function<void(std::size_t)>& done) {
  // The open temporary files of a group stay well below the usual limit of
  // 1,024 open files; an import of more lists is saved a group at a time.
  constexpr std::size_t kGroup = 256;
  for (std::size_t first = 0; first < saves.size(); first += kGroup)
    WriteGroup(saves, first, std::min(first + kGroup, saves.size()), current, done);
}

int Write(const std::string& diskName, std::string_view bytes) {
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
  return in_place::Rewrite(diskName, bytes);
}

}  // namespace vocamira::whole_file
