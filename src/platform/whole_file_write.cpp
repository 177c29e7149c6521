#include "platform/whole_file_write.h"

#include <fcntl.h>
#include <sys/file.h>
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
#include "platform/file_system.h"
#include "platform/rewrite_copy.h"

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

std::string FolderOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The temporary file of a write of `path`, in the same folder.
std::string TemporaryPathOf(const std::string& path) {
  if (path.find('/') == std::string::npos) return TemporaryName(path);
  return FolderOf(path) + "/" + TemporaryName(BaseOf(path));
}

// The new content under the temporary name of `path`, not yet synced. -1
// when the folder will not take it (no new entry, the owner cannot be kept):
// nothing has changed then. A failure to write the content itself is thrown,
// with no temporary file left.
int WriteTemporary(const std::string& path, const struct stat* old, std::string_view bytes) {
  std::string temp = TemporaryPathOf(path);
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
  std::string temp = TemporaryPathOf(path);
  if (fsync(fd.get()) != 0) {
    int error = errno;
    unlink(temp.c_str());
    FailWithErrno(error);
  }
  if (rename(temp.c_str(), path.c_str()) != 0) {
    unlink(temp.c_str());
    return -1;
  }
  SyncFolder(FolderOf(path));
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
  SyncDirectory();
  return fd.release();
}

// Whether the new content is the old one cut short (an emptied list, the
// last pairs deleted): one step, which no kill can leave half done, so it
// needs no copy.
bool IsCut(int fd, std::uint64_t oldSize, std::string_view bytes) {
  if (bytes.size() > oldSize) return false;
  std::string start(bytes.size(), '\0');
  return ReadAllAt(fd, 0, start.data(), start.size()) ==
             static_cast<std::ptrdiff_t>(start.size()) &&
         start == bytes;
}

// The new bytes written over the old ones, for a file that cannot be
// replaced by a rename. The old content is first copied whole into the lists
// folder (rewrite_copy), so a kill at any step leaves either the old list or
// a copy to put it back from; the copy goes once the new content is synced.
// A failed write puts the old content back at once. A cut is made alone;
// where the folder takes no copy, anything else is refused as write-protected
// before anything changes, as it could be left half old and half new.
int RewriteInPlace(const std::string& diskName, std::string_view bytes) {
  // Taken before the list's lock, in the order of a start's put-back.
  rewrite_copy::Marker marker = rewrite_copy::Marker::Hold();
  Descriptor fd(open(diskName.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) FailWithLastError();
  struct stat st {};
  if (fstat(fd.get(), &st) != 0) FailWithLastError();
  if (!S_ISREG(st.st_mode)) Fail(failure::kBadFileName);
  // One rewrite or put-back of a file at a time, across programs: another
  // start must not take this rewrite's copy for a leftover and put it back
  // while the new bytes go in. Where the file system keeps no locks, the
  // rewrite goes on unlocked.
  static_cast<void>(flock(fd.get(), LOCK_EX));
  if (IsCut(fd.get(), static_cast<std::uint64_t>(st.st_size), bytes)) {
    if (ftruncate(fd.get(), static_cast<off_t>(bytes.size())) != 0 || fsync(fd.get()) != 0)
      FailWithLastError();
    return fd.release();
  }
  if (!rewrite_copy::Make(diskName, fd.get(), marker)) Fail(failure::kPermissionDenied);
  if (WriteAllAt(fd.get(), 0, bytes) && fsync(fd.get()) == 0 &&
      ftruncate(fd.get(), static_cast<off_t>(bytes.size())) == 0 && fsync(fd.get()) == 0) {
    rewrite_copy::Remove(diskName);
    return fd.release();
  }
  int error = errno;
  rewrite_copy::PutBackInto(diskName, fd.get());
  FailWithErrno(error);
}

// Where a link leads, as a path the rename can use.
std::string LinkTarget(const std::string& diskName) {
  std::unique_ptr<char, decltype(&std::free)> real(realpath(diskName.c_str(), nullptr), &std::free);
  if (real == nullptr) FailWithLastError();
  return real.get();
}

}  // namespace

int SyncFolderQuietly(const std::string& folder) {
  Descriptor dir(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() < 0) return errno;
  // Some file systems cannot sync a directory; that is no failure of ours.
  if (fsync(dir.get()) != 0 && errno != EINVAL && errno != EROFS) return errno;
  return 0;
}

void SyncFolder(const std::string& folder) {
  if (int error = SyncFolderQuietly(folder); error != 0) {
    errno = error;
    FailWithLastError();
  }
}

void SyncDirectory() {
  SyncFolder(".");
}

std::string TemporaryName(const std::string& diskName) {
  return "." + diskName + ".vocamira-new";
}

void RemoveLeftoverTemporary(const std::string& diskName) {
  unlink(TemporaryName(diskName).c_str());
  // A link's own replacement is made beside its target.
  struct stat entry {};
  if (lstat(diskName.c_str(), &entry) != 0 || !S_ISLNK(entry.st_mode)) return;
  std::unique_ptr<char, decltype(&std::free)> real(realpath(diskName.c_str(), nullptr), &std::free);
  if (real != nullptr) unlink(TemporaryPathOf(real.get()).c_str());
}

void RequireFileOrFree(const std::string& diskName) {
  TargetOf(diskName);
}

namespace {

// A file's way to its new content, once it is checked and any leftover of
// an earlier save is cleared.
Target Prepare(const std::string& diskName) {
  rewrite_copy::PutBackLeftover(diskName);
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
      for (const Pending& file : files) unlink(TemporaryPathOf(file.path).c_str());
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
    std::string temp = TemporaryPathOf(file.path);
    if (rename(temp.c_str(), file.path.c_str()) != 0) {
      unlink(temp.c_str());
      alone.push_back(file.index);
      continue;
    }
    folders.insert(FolderOf(file.path));
    done(file.index);
  }
  for (const std::string& folder : folders) SyncFolder(folder);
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
  return RewriteInPlace(diskName, bytes);
}

}  // namespace vocamira::whole_file
