#include "platform/whole_file_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/descriptor.h"
#include "platform/failure.h"
#include "platform/file_system.h"

namespace vocamira::whole_file {
namespace {

enum class Route {
  Create,   // no entry has the name
  Rename,   // a plain file of this directory with one link
  InPlace,  // a file reached through a symbolic link, or with other hard links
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
  target.route = isLink || target.file.st_nlink > 1 ? Route::InPlace : Route::Rename;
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

// The new content under the temporary name, synced, then renamed over the
// name. -1 when the directory will not take it (no new entry, no rename,
// the owner cannot be kept): nothing has changed then. A failure to write
// the content itself is thrown, with the old file untouched.
int WriteAndRename(const std::string& diskName, const struct stat* old, std::string_view bytes) {
  std::string temp = TemporaryName(diskName);
  Descriptor fd(open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
  if (fd.get() < 0) return -1;
  if (old != nullptr && !TakeOwnerAndMode(fd.get(), *old)) {
    unlink(temp.c_str());
    return -1;
  }
  if (!WriteAllAt(fd.get(), 0, bytes) || fsync(fd.get()) != 0) {
    int error = errno;
    unlink(temp.c_str());
    FailWithErrno(error);
  }
  if (rename(temp.c_str(), diskName.c_str()) != 0) {
    unlink(temp.c_str());
    return -1;
  }
  SyncDirectory();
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

// The new bytes written over the old ones. The old bytes they cover are
// held first; a failed write puts them back and cuts the file to its old
// length, so the old content stays. Memory is bounded by the new content,
// however large the old file is.
int RewriteInPlace(const std::string& diskName, std::string_view bytes) {
  Descriptor fd(open(diskName.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) FailWithLastError();
  struct stat st {};
  if (fstat(fd.get(), &st) != 0) FailWithLastError();
  if (!S_ISREG(st.st_mode)) Fail(failure::kBadFileName);
  auto oldSize = static_cast<std::uint64_t>(st.st_size);
  std::string held(std::min<std::uint64_t>(oldSize, bytes.size()), '\0');
  std::ptrdiff_t got = ReadAllAt(fd.get(), 0, held.data(), held.size());
  if (got < 0) FailWithLastError();
  held.resize(static_cast<std::size_t>(got));

  if (WriteAllAt(fd.get(), 0, bytes) && fsync(fd.get()) == 0 &&
      ftruncate(fd.get(), static_cast<off_t>(bytes.size())) == 0 && fsync(fd.get()) == 0)
    return fd.release();
  int error = errno;
  if (WriteAllAt(fd.get(), 0, held)) {
    if (ftruncate(fd.get(), static_cast<off_t>(oldSize)) == 0) fsync(fd.get());
  }
  FailWithErrno(error);
}

}  // namespace

void SyncDirectory() {
  Descriptor dir(open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() < 0) FailWithLastError();
  // Some file systems cannot sync a directory; that is no failure of ours.
  if (fsync(dir.get()) != 0 && errno != EINVAL && errno != EROFS) FailWithLastError();
}

std::string TemporaryName(const std::string& diskName) {
  return "." + diskName + ".vocamira-new";
}

void RemoveLeftoverTemporary(const std::string& diskName) {
  unlink(TemporaryName(diskName).c_str());
}

void RequireFileOrFree(const std::string& diskName) {
  TargetOf(diskName);
}

int Write(const std::string& diskName, std::string_view bytes) {
  Target target = TargetOf(diskName);
  // Refused before anything changes, whichever way the file is written.
  if (target.route != Route::Create && access(diskName.c_str(), W_OK) != 0) FailWithLastError();
  // Also clears the way for this write's own temporary file.
  RemoveLeftoverTemporary(diskName);
  if (target.route == Route::InPlace) return RewriteInPlace(diskName, bytes);
  bool exists = target.route == Route::Rename;
  if (int fd = WriteAndRename(diskName, exists ? &target.file : nullptr, bytes); fd >= 0) return fd;
  return exists ? RewriteInPlace(diskName, bytes) : CreateInPlace(diskName, bytes);
}

}  // namespace vocamira::whole_file
