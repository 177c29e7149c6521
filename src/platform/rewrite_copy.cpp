#include "platform/rewrite_copy.h"

#include <fcntl.h>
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

}  // namespace

std::string CopyName(const std::string& diskName) {
  return "." + diskName + std::string(kSuffix);
}

std::string ListOfCopy(const std::string& entryName) {
  if (entryName.size() <= kSuffix.size() + 1 || entryName[0] != '.') return "";
  if (entryName.compare(entryName.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0) return "";
  return entryName.substr(1, entryName.size() - kSuffix.size() - 1);
}

bool Make(const std::string& diskName, int fd, SaveLock& lock) {
  if (!lock.held()) {
    if (IsRefusal(lock.error())) return false;
    FailWithErrno(lock.error());
  }
  // Without its marker on the disk, a start after a power cut would not
  // look for the copy.
  if (int error = lock.MakeLasting(); error != 0) FailWithErrno(error);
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

bool PutBackInto(const std::string& diskName, int fd) {
  Descriptor copy(open(CopyName(diskName).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  return copy.get() >= 0 && CopyWhole(copy.get(), fd) && Remove(diskName);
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

}  // namespace vocamira::rewrite_copy
