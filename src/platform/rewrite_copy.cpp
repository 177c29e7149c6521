#include "platform/rewrite_copy.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string_view>

#include "platform/descriptor.h"
#include "platform/failure.h"
#include "platform/save_files.h"

namespace vocamira::rewrite_copy {
namespace {

constexpr std::string_view kSuffix = ".vocamira-old";
constexpr const char* kMarkerName = ".vocamira-rewriting";
// Which file the copy was taken of, where the file system keeps such marks.
constexpr const char* kOfAttribute = "user.vocamira.copy-of";

// The device and inode of a file, as the copy's mark holds them.
std::string FileMark(const struct stat& st) {
  return std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino);
}

// The copy's mark, or empty where it has none (a file system without
// extended attributes).
std::string MarkOf(int copy) {
  char value[64];
  ssize_t got = fgetxattr(copy, kOfAttribute, value, sizeof value);
  return got > 0 ? std::string(value, static_cast<std::size_t>(got)) : std::string();
}

// `size` bytes of `from` to the start of `to`, in pieces, so a large list
// costs no more memory than a small one.
bool CopyBytes(int from, int to, std::uint64_t size) {
  std::string buffer(std::size_t{65536}, '\0');
  for (std::uint64_t done = 0; done < size;) {
    std::ptrdiff_t got = ReadAllAt(from, done, buffer.data(), buffer.size());
    if (got < 0) return false;
    if (got == 0) break;
    std::string_view piece(buffer.data(), static_cast<std::size_t>(got));
    if (!WriteAllAt(to, done, piece)) return false;
    done += static_cast<std::uint64_t>(got);
  }
  return true;
}

std::uint64_t SizeOf(int fd) {
  struct stat st {};
  if (fstat(fd, &st) != 0) return 0;
  return static_cast<std::uint64_t>(st.st_size);
}

// A change of the folder's entries made lasting. Where that fails, the
// change is only not yet on the disk: at worst a removed copy puts the old
// list back once more after a power cut.
void SyncQuietly() {
  static_cast<void>(save_files::SyncFolderQuietly("."));
}

bool RemoveAndSync(const std::string& path) {
  if (unlink(path.c_str()) != 0) return false;
  SyncQuietly();
  return true;
}

// Refusals that mean the folder takes no new entry.
bool IsRefusal(int error) {
  return error == EACCES || error == EPERM || error == EROFS;
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether the marker's name still leads to the open file `fd`: a start may
// have removed it before a lock on it was had.
bool StillNamed(int fd) {
  struct stat held {};
  struct stat named {};
  return fstat(fd, &held) == 0 && lstat(kMarkerName, &named) == 0 && SameFile(held, named);
}

// Whether the folder holds a copy of any list (or cannot be read).
bool FolderHoldsCopies() {
  DIR* dir = opendir(".");
  if (dir == nullptr) return true;
  bool found = false;
  while (const dirent* entry = readdir(dir)) {
    if (!ListOfCopy(entry->d_name).empty()) {
      found = true;
      break;
    }
  }
  closedir(dir);
  return found;
}

// Removes the marker, open as `fd`, where no rewrite holds it and no copy is
// left, so that the next start need not read the folder.
void RemoveIfDone(int fd) {
  if (flock(fd, LOCK_EX | LOCK_NB) != 0 || !StillNamed(fd)) return;
  if (!FolderHoldsCopies()) unlink(kMarkerName);
}

// The marker open, made if it is missing; `made` says which.
int OpenOrMakeMarker(bool& made) {
  made = false;
  for (;;) {
    int fd = open(kMarkerName, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0 || errno != ENOENT) return fd;
    fd = open(kMarkerName, O_RDONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    // Another program may have made it in between.
    if (fd >= 0 || errno != EEXIST) {
      made = fd >= 0;
      return fd;
    }
  }
}

}  // namespace

Marker Marker::Hold() {
  for (;;) {
    bool made = false;
    Descriptor lock(OpenOrMakeMarker(made));
    if (lock.get() < 0) return Marker(Descriptor(-1), errno);
    // Waits only while a start reads the folder. Where the file system keeps
    // no locks, the rewrite goes on unlocked.
    static_cast<void>(flock(lock.get(), LOCK_SH));
    // That start may have removed the marker meanwhile: this one is then
    // no marker, and a new one is made.
    if (!StillNamed(lock.get())) continue;
    // The marker must be on the disk before the copy can be.
    if (int error = made ? save_files::SyncFolderQuietly(".") : 0; error != 0)
      return Marker(Descriptor(-1), error);
    return Marker(std::move(lock), 0);
  }
}

Scan Scan::Begin() {
  Descriptor marker(open(kMarkerName, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  // A marker that cannot be opened may still stand for copies.
  if (marker.get() < 0) return Scan(Descriptor(-1), errno != ENOENT, false);
  // A rewrite going on in another program holds the marker: it stays then,
  // and that rewrite's own copy is no leftover (the list's lock makes its
  // put-back wait until the rewrite is done, and finds the copy gone).
  bool alone = flock(marker.get(), LOCK_EX | LOCK_NB) == 0 && StillNamed(marker.get());
  return Scan(std::move(marker), true, alone);
}

Marker::~Marker() {
  if (!held()) return;
  // The last rewrite to finish takes the marker away, unless a copy is left
  // (its own, when it could not be put back, or another program's that did
  // not finish): then the next start must still look. A rewrite in place is
  // rare and costs a whole copy, so reading the folder here is cheap beside
  // it. (A cut made no copy, and leaves no marker either.)
  RemoveIfDone(lock_.get());
}

void Scan::Finish(bool noCopyLeft) {
  // Held exclusively, the name is still this marker: only a holder of the
  // exclusive lock removes it, and a rewriter makes one only where none is.
  // Not synced: a marker that comes back after a power cut costs one read of
  // the folder.
  if (alone_ && noCopyLeft) unlink(kMarkerName);
}

std::string CopyName(const std::string& diskName) {
  return "." + diskName + std::string(kSuffix);
}

std::string ListOfCopy(const std::string& entryName) {
  if (entryName.size() <= kSuffix.size() + 1 || entryName[0] != '.') return "";
  if (entryName.compare(entryName.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0) return "";
  return entryName.substr(1, entryName.size() - kSuffix.size() - 1);
}

bool Make(const std::string& diskName, int fd, const Marker& marker) {
  if (!marker.held()) {
    if (IsRefusal(marker.error())) return false;
    FailWithErrno(marker.error());
  }
  std::string temp = save_files::TemporaryName(diskName);
  // A killed save's leftover; the caller holds the list's lock.
  unlink(temp.c_str());
  Descriptor copy(open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (copy.get() < 0) {
    if (IsRefusal(errno)) return false;
    FailWithLastError();
  }
  struct stat st {};
  if (fstat(fd, &st) == 0) {
    std::string mark = FileMark(st);
    // Where the file system keeps no mark, the copy is put back without
    // this check.
    static_cast<void>(fsetxattr(copy.get(), kOfAttribute, mark.data(), mark.size(), 0));
  }
  if (!CopyWhole(fd, copy.get()) || rename(temp.c_str(), CopyName(diskName).c_str()) != 0) {
    int error = errno;
    unlink(temp.c_str());
    FailWithErrno(error);
  }
  save_files::SyncDirectory();
  return true;
}

bool Remove(const std::string& diskName) {
  return RemoveAndSync(CopyName(diskName));
}

void PutBackInto(const std::string& diskName, int fd) {
  Descriptor copy(open(CopyName(diskName).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (copy.get() >= 0 && CopyWhole(copy.get(), fd)) Remove(diskName);
}

bool CopyWhole(int from, int to) {
  std::uint64_t size = SizeOf(from);
  return CopyBytes(from, to, size) && fsync(to) == 0 &&
         ftruncate(to, static_cast<off_t>(size)) == 0 && fsync(to) == 0;
}

bool TakenOfAnother(int copy, const struct stat& list) {
  std::string mark = MarkOf(copy);
  return !mark.empty() && mark != FileMark(list);
}

void RemoveMarkerIfDone() {
  Descriptor marker(open(kMarkerName, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (marker.get() >= 0) RemoveIfDone(marker.get());
}

}  // namespace vocamira::rewrite_copy
