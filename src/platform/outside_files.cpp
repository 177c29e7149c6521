#include "platform/outside_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/descriptor.h"
#include "platform/save_lock.h"

namespace vocamira {
namespace {

[[noreturn]] void FailWith(std::string_view name, int error) {
  throw OutsideFileError(std::string(name) + ": " + std::strerror(error));
}

// The limit is shown in whole MiB, rounded down: 67108864 bytes reads as 64, and a limit below 1
// MiB as 0.
[[noreturn]] void FailTooLarge(std::string_view name, std::size_t limit) {
  throw OutsideFileError(std::string(name) + ": larger than " +
                         std::to_string(limit / (std::size_t{1024} * 1024)) +
                         " MiB, which no vocabulary file is");
}

// "out.txt" gives ".", "/out.txt" gives "/", and "/tmp/out.txt" gives "/tmp".
std::string FolderOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// ".NAME.vocamira-new" beside the target, the same form as a list's.
std::string TemporaryPathOf(const std::string& target) {
  std::size_t slash = target.rfind('/');
  std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  std::string temp = "." + base + ".vocamira-new";
  return slash == std::string::npos ? temp : target.substr(0, slash + 1) + temp;
}

// The mask can only be read by setting it, so it is put back at once. With a mask of 022 the
// result is 0644.
mode_t NewFileMode() {
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

void WriteStraight(const std::string& path, std::string_view bytes) {
  Descriptor fd(open(path.c_str(), O_WRONLY | O_CLOEXEC));
  if (fd.get() < 0) FailWith(path, errno);
  if (!WriteAll(fd.get(), bytes) || fd.Close() != 0) FailWith(path, errno);
}

void SyncFolder(const std::string& folder) {
  Descriptor fd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() >= 0) fsync(fd.get());
}

}  // namespace

std::string ReadWholeFile(const std::string& path, std::size_t limit) {
  Descriptor fd(open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) FailWith(path, errno);
  std::string bytes;
  // Made at the file's size: grown by doubling as it is read, the string
  // of a 20 MB document would take 32 MB.
  struct stat st {};
  // The size is only a hint, since the loop reads to the end whatever it says. The cap keeps a
  // huge file from reserving its full size before it is refused.
  if (fstat(fd.get(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
    bytes.reserve(std::min(static_cast<std::size_t>(st.st_size), limit + 1));
  char buffer[65536];
  for (;;) {
    ssize_t got = read(fd.get(), buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      FailWith(path, errno);
    }
    if (got == 0) return bytes;
    bytes.append(buffer, static_cast<std::size_t>(got));
    if (bytes.size() > limit) FailTooLarge(path, limit);
  }
}

std::string ReadWholeStream(std::FILE* in, std::string_view name, std::size_t limit) {
  std::string bytes;
  char buffer[65536];
  for (;;) {
    std::size_t got = std::fread(buffer, 1, sizeof buffer, in);
    bytes.append(buffer, got);
    if (bytes.size() > limit) FailTooLarge(name, limit);
    // A short count from fread means the end or an error, and only ferror tells them apart.
    if (got < sizeof buffer) {
      if (std::ferror(in)) FailWith(name, errno);
      return bytes;
    }
  }
}

void WriteWholeFile(const std::string& path, std::string_view bytes) {
  struct stat st {};
  bool exists = stat(path.c_str(), &st) == 0;
  if (exists && !S_ISREG(st.st_mode)) {
    WriteStraight(path, bytes);
    return;
  }
  std::string target = path;
  if (exists) {
    std::unique_ptr<char, decltype(&std::free)> real(realpath(path.c_str(), nullptr), &std::free);
    if (real == nullptr) FailWith(path, errno);
    target = real.get();
  }
  std::string folder = FolderOf(target);
  // Held as a list's save holds it, so that a start in that folder clears a
  // temporary file a killed export left, and never one still being written.
  SaveLock lock = SaveLock::Hold(folder);
  // Named after its target, as a list's is: one left by a killed export is
  // also removed here, by the next write of the same output.
  std::string temp = TemporaryPathOf(target);
  unlink(temp.c_str());
  Descriptor fd(open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (fd.get() < 0) FailWith(path, errno);
  mode_t mode = exists ? (st.st_mode & 07777) : NewFileMode();
  bool written = fchmod(fd.get(), mode) == 0 && WriteAll(fd.get(), bytes) && fsync(fd.get()) == 0;
  int error = errno;
  if (fd.Close() != 0 && written) {
    written = false;
    error = errno;
  }
  if (written && rename(temp.c_str(), target.c_str()) != 0) {
    written = false;
    error = errno;
  }
  if (!written) {
    unlink(temp.c_str());
    FailWith(path, error);
  }
  SyncFolder(folder);
}

void WriteToStream(std::FILE* out, std::string_view name, std::string_view bytes) {
  // Cleared so that an older error is not reported when the stream fails without setting one; EIO
  // stands in then.
  errno = 0;
  if (std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size() || std::fflush(out) != 0)
    FailWith(name, errno != 0 ? errno : EIO);
}

}  // namespace vocamira
