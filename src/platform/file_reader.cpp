#include "platform/file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>

#include "platform/descriptor.h"
#include "platform/failure.h"

namespace vocamira {
namespace {

FileVersion VersionOf(const struct stat& st) {
  return {.device = static_cast<std::uint64_t>(st.st_dev),
          .inode = static_cast<std::uint64_t>(st.st_ino),
          .size = static_cast<std::uint64_t>(st.st_size),
          .changedSeconds = static_cast<std::int64_t>(st.st_mtim.tv_sec),
          .changedNanoseconds = static_cast<std::int64_t>(st.st_mtim.tv_nsec)};
}

}  // namespace

FileReader::~FileReader() {
  if (fd_ >= 0) close(fd_);
}

std::size_t FileReader::ReadAt(std::uint64_t offset, char* buffer, std::size_t size) {
  std::ptrdiff_t got = ReadAllAt(fd_, offset, buffer, size);
  if (got < 0) FailWithLastError();
  return static_cast<std::size_t>(got);
}

std::uint64_t FileReader::NextData(std::uint64_t offset) {
  off_t data = lseek(fd_, static_cast<off_t>(offset), SEEK_DATA);
  if (data >= 0) return std::max(offset, static_cast<std::uint64_t>(data));
  // ENXIO: nothing but a hole from `offset` to the end.
  struct stat st {};
  if (errno != ENXIO || fstat(fd_, &st) != 0) return offset;
  return std::max(offset, static_cast<std::uint64_t>(st.st_size));
}

FileReader OpenReader(const std::string& diskName) {
  int fd = open(diskName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) FailWithLastError();
  struct stat st {};
  if (fstat(fd, &st) != 0) {
    int error = errno;
    close(fd);
    FailWithErrno(error);
  }
  // The reader closes the file, whichever way this ends.
  FileReader reader(fd, VersionOf(st));
  if (!S_ISREG(st.st_mode)) Fail(failure::kBadFileName);
  return reader;
}

std::optional<FileVersion> VersionNow(const std::string& diskName) {
  struct stat st {};
  if (stat(diskName.c_str(), &st) != 0) return std::nullopt;
  return VersionOf(st);
}

}  // namespace vocamira
