#include "platform/in_place_rewrite.h"

#include <fcntl.h>
#include <linux/falloc.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>

#include "platform/descriptor.h"
#include "platform/failure.h"
#include "platform/rewrite_copy.h"

namespace vocamira::in_place {
namespace {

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

// The list open for the rewrite, locked; `st` is how it stands.
Descriptor OpenLocked(const std::string& diskName, struct stat& st) {
  Descriptor fd(open(diskName.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) FailWithLastError();
  if (fstat(fd.get(), &st) != 0) FailWithLastError();
  if (!S_ISREG(st.st_mode)) Fail(failure::kBadFileName);
  // One rewrite or put-back of a file at a time, across programs: another
  // start must not take this rewrite's copy for a leftover and put it back
  // while the new bytes go in. Where the file system keeps no locks, the
  // rewrite goes on unlocked.
  static_cast<void>(flock(fd.get(), LOCK_EX));
  return fd;
}

}  // namespace

int Rewrite(const std::string& diskName, std::string_view bytes, SaveLock& lock) {
  struct stat st {};
  Descriptor fd = OpenLocked(diskName, st);
  if (IsCut(fd.get(), static_cast<std::uint64_t>(st.st_size), bytes)) {
    if (ftruncate(fd.get(), static_cast<off_t>(bytes.size())) != 0 || fsync(fd.get()) != 0)
      FailWithLastError();
    return fd.release();
  }
  if (!rewrite_copy::Make(diskName, fd.get(), lock)) Fail(failure::kPermissionDenied);
  if (WriteAllAt(fd.get(), 0, bytes) && fsync(fd.get()) == 0 &&
      ftruncate(fd.get(), static_cast<off_t>(bytes.size())) == 0 && fsync(fd.get()) == 0) {
    if (!rewrite_copy::Remove(diskName)) lock.KeepMarker();
    return fd.release();
  }
  int error = errno;
  if (!rewrite_copy::PutBackInto(diskName, fd.get())) lock.KeepMarker();
  FailWithErrno(error);
}

Descriptor BeginRewrite(const std::string& diskName, std::uint64_t newSize, SaveLock& lock) {
  struct stat st {};
  Descriptor fd = OpenLocked(diskName, st);
  // Beyond the old size: the room the new bytes take. A file system that
  // cannot set room aside is written as it always was.
  if (newSize > static_cast<std::uint64_t>(st.st_size) &&
      fallocate(fd.get(), FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(newSize)) != 0 &&
      errno != EOPNOTSUPP && errno != ENOSYS)
    FailWithLastError();
  if (!rewrite_copy::Make(diskName, fd.get(), lock)) return Descriptor(-1);
  return fd;
}

}  // namespace vocamira::in_place
