#pragma once

// Reading a file of the current directory: the bytes by position, and which
// file it was and how it stood when it was opened, so that a later write can
// tell whether another program changed it since.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace vocamira {

// Bytes read by position, so a reader can look ahead and come back.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Up to `size` bytes from `offset`; fewer only at the end of the source.
  virtual std::size_t ReadAt(std::uint64_t offset, char* buffer, std::size_t size) = 0;
  // Where bytes that are not all NUL may begin, at or after `offset`: the end
  // of a hole of a sparse file (the end of the source when only a hole
  // follows), or `offset` itself where the source cannot tell.
  virtual std::uint64_t NextData(std::uint64_t offset) { return offset; }
};

// Which file a name led to and how it stood: the same device and inode, size
// and time of the last change mean the file has not changed since.
struct FileVersion {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint64_t size = 0;
  std::int64_t changedSeconds = 0;
  std::int64_t changedNanoseconds = 0;
  bool operator==(const FileVersion&) const = default;
};

// A file of the current directory open for reading. It closes itself, so an
// abandoned load (a key, a failure) leaves no file open.
class FileReader : public ByteSource {
 public:
  FileReader(int fd, const FileVersion& version) : fd_(fd), version_(version) {}
  FileReader(FileReader&& other) noexcept : fd_(other.fd_), version_(other.version_) {
    other.fd_ = -1;
  }
  FileReader& operator=(FileReader&&) = delete;
  ~FileReader() override;

  // A read error is thrown as its failure code.
  std::size_t ReadAt(std::uint64_t offset, char* buffer, std::size_t size) override;
  // From the file system's holes (SEEK_DATA); a file system that keeps no
  // holes, or cannot tell, gives `offset`, and the zeros are read.
  std::uint64_t NextData(std::uint64_t offset) override;
  // The file as it stood when it was opened.
  const FileVersion& version() const { return version_; }

 private:
  int fd_;
  FileVersion version_;
};

// Opens the entry `diskName` (a name as it stands on disk) for reading,
// without blocking on a pipe. Anything but a regular file, through a link
// too, fails with the bad-file-name code (64); any other failure as its code.
FileReader OpenReader(const std::string& diskName);

// How the file that `diskName` leads to (through a link too) stands now;
// nullopt when it cannot be told, as when there is no such file.
std::optional<FileVersion> VersionNow(const std::string& diskName);

}  // namespace vocamira
