#include "platform/save_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/save_files.h"

namespace vocamira {
namespace {

constexpr const char* kMarkerName = ".vocamira-saving";

std::string MarkerIn(const std::string& folder) {
  return folder == "." ? kMarkerName : folder + "/" + kMarkerName;
}

int OpenMarker(const std::string& path) {
  return open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
}

// The marker open, made if it is missing; `made` says which.
int OpenOrMakeMarker(const std::string& path, bool& made) {
  made = false;
  for (;;) {
    int fd = OpenMarker(path);
    if (fd >= 0 || errno != ENOENT) return fd;
    fd =
        open(path.c_str(), O_RDONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    // Another program may have made it in between.
    if (fd >= 0 || errno != EEXIST) {
      made = fd >= 0;
      return fd;
    }
  }
}

// Whether the marker's name still leads to the open file `fd`: the holder
// before may have removed it once it was done, and a lock on a removed
// marker locks nothing.
bool StillNamed(int fd, const std::string& path) {
  struct stat held {};
  struct stat named {};
  return fstat(fd, &held) == 0 && lstat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
         held.st_ino == named.st_ino;
}

}  // namespace

SaveLock SaveLock::Hold(const std::string& folder) {
  std::string path = MarkerIn(folder);
  for (;;) {
    bool made = false;
    Descriptor lock(OpenOrMakeMarker(path, made));
    if (lock.get() < 0) return SaveLock(Descriptor(-1), folder, false, errno);
    // Where the file system keeps no locks, the save goes on unlocked, as
    // it always could.
    static_cast<void>(flock(lock.get(), LOCK_EX));
    if (!StillNamed(lock.get(), path)) continue;
    return SaveLock(std::move(lock), folder, !made, 0);
  }
}

SaveLock SaveLock::ForLook() {
  Descriptor marker(OpenMarker(kMarkerName));
  // A marker that cannot be opened may still stand for leftovers; it is
  // left for a start that can.
  if (marker.get() < 0) return SaveLock(Descriptor(-1), ".", errno != ENOENT, errno);
  if (flock(marker.get(), LOCK_EX | LOCK_NB) != 0 || !StillNamed(marker.get(), kMarkerName))
    return SaveLock(Descriptor(-1), ".", true, EWOULDBLOCK);
  return SaveLock(std::move(marker), ".", true, 0);
}

SaveLock::~SaveLock() {
  if (!held() || keep_ || found_) return;
  // Held, the name is still this marker: no other program can have taken
  // it over. Not synced: a marker that comes back after a power cut costs
  // one read of the folder.
  unlink(MarkerIn(folder_).c_str());
}

int SaveLock::MakeLasting() {
  if (found_ || synced_ || !held()) return 0;
  int error = save_files::SyncFolderQuietly(folder_);
  synced_ = error == 0;
  return error;
}

}  // namespace vocamira
