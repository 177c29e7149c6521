#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vocamira {

// Bytes read by position, so a reader can look ahead and come back.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Up to `size` bytes from `offset`; fewer only at the end of the source.
  virtual std::size_t ReadAt(std::uint64_t offset, char* buffer, std::size_t size) = 0;
};

// A file of the current directory open for reading. It closes itself, so an
// abandoned load (a key, a failure) leaves no file open.
class FileReader : public ByteSource {
 public:
  explicit FileReader(int fd) : fd_(fd) {}
  FileReader(FileReader&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  FileReader& operator=(FileReader&&) = delete;
  ~FileReader() override;

  // A read error is thrown as its failure code.
  std::size_t ReadAt(std::uint64_t offset, char* buffer, std::size_t size) override;

 private:
  int fd_;
};

struct DirectoryEntry {
  std::string name;  // code page 437; '?' for what it cannot show
  bool isDirectory = false;
};

struct DirectoryListing {
  std::string path;                     // the current directory, code page 437
  std::vector<DirectoryEntry> entries;  // in the order the system gives them
  std::uint64_t freeBytes = 0;
};

// The files of the current directory: the word lists and PRINTER.DTA.
//
// Names. A name is NAME.EXT: 1 to 8 characters, one dot, 1 to 3
// characters, each a usable name character (IsUsableNameCharacter). Names
// are code page 437, as typed; on disk they are UTF-8. A name is matched
// without regard to case (ASCII and the code page 437 letters that have both
// cases), against the entries whose UTF-8 names convert to code page 437 and
// back unchanged; the exact spelling wins, else the first in byte order. So
// an existing file of another case is read, emptied, appended to and
// replaced under its own name and never duplicated, and no name can reach
// another directory.
//
//
// Every failure is thrown with Fail() as the code the error recovery knows:
// no such file 53; a refused name, a directory or a device where a file
// should be 64; the current directory gone 76; no space or a file-size limit
// 61; a read-only file system or a refused write 70; an I/O error or a
// missing medium 71.
class FileSystem {
 public:
  FileSystem();
  FileSystem(const FileSystem&) = delete;
  FileSystem& operator=(const FileSystem&) = delete;
  ~FileSystem();

  // Whether `name` is a usable NAME.EXT as above.
  static bool IsUsableName(std::string_view name);

  // Opens an existing regular file for reading.
  FileReader OpenForReading(const std::string& name);
  // Opens and closes at once: fails as OpenForReading does when there is no
  // such file.
  void MustExist(const std::string& name) { OpenForReading(name); }
  // The first `limit` bytes (or fewer) of an existing file.
  std::string ReadFileStart(const std::string& name, std::size_t limit);
  // Whether some entry of the directory has the name, in any case. An
  // unusable name fails with the bad-file-name code, as every operation does.
  bool Exists(const std::string& name);

  // The open list file: one at a time, kept until CloseAll.
  // Creates the file, or empties an existing one, and keeps it open.
  void CreateListFile(const std::string& name);
  // Opens an existing file to append to it.
  void OpenListForAppending(const std::string& name);
  // Writes the bytes to the end of the open list file in one write and
  // flushes them to the disk. When that fails the file is cut back to its
  // former length, so it never holds half a record.
  void AppendToOpenList(std::string_view bytes);
  bool HasOpenList() const { return listFd_ >= 0; }
  void CloseAll();

  // Writes a whole new content: a new file in the same directory, flushed,
  // then renamed over the old one (keeping the old one's name and mode).
  // On failure the old file is left as it was and the new one removed.
  void ReplaceFile(const std::string& name, std::string_view bytes);

  // The entries whose names end in `extension` (any case), with the free
  // space. An empty listing is not a failure here.
  DirectoryListing ListDirectory(std::string_view extension);

  // The next operation fails as if the drive were not ready (71). There is
  // no real way to make a drive "not ready" for a test.
  void SimulateNotReady() { notReady_ = true; }

 private:
  void CheckReady();
  // The on-disk name (UTF-8) of the entry matching `name`, or empty.
  std::string FindOnDisk(const std::string& name);
  std::string DiskNameFor(const std::string& name);
  void OpenList(const std::string& name, int flags);

  int listFd_ = -1;
  bool notReady_ = false;
};

// Whether a character may stand in a name: every code page 437 character
// but the control characters 0 to 31 and 127, "/" (which would lead into
// another directory) and "." (which parts NAME from EXT). The blank, the
// comma and signs such as + = ; [ ] are usable.
bool IsUsableNameCharacter(char cp437);

// The failure code of an errno value (see FileSystem).
int FailureCodeFor(int error);
[[noreturn]] void FailWithErrno(int error);

// Code page 437 text with its letters in one case, for comparing names.
std::string FoldCase(std::string_view cp437);

}  // namespace vocamira
