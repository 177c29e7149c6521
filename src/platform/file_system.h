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
  // Where bytes that are not all NUL may begin, at or after `offset`: the end
  // of a hole of a sparse file (the end of the source when only a hole
  // follows), or `offset` itself where the source cannot tell.
  virtual std::uint64_t NextData(std::uint64_t offset) { return offset; }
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
  // From the file system's holes (SEEK_DATA); a file system that keeps no
  // holes, or cannot tell, gives `offset`, and the zeros are read.
  std::uint64_t NextData(std::uint64_t offset) override;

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
// Writes. Every writer (a new list, E over an old one, add, edit,
// PRINTER.DTA, the import) goes through one rule:
//  - A name with no entry is created as a new file in this directory; a new
//    file is never created through a symbolic link.
//  - A symbolic link to a regular file is written through: the file it
//    points to changes, the link stays a link. A dangling link, and a link
//    to or an entry that is anything but a regular file (directory, pipe,
//    device), is a name that cannot be opened (64).
//  - A file we may not write (its mode, an immutable file, a read-only file
//    system) is refused as write-protected (70) before anything changes.
//  - A whole-file write (ReplaceFile, and CreateListFile over an old file)
//    to a plain file of this directory with one link writes a temporary file
//    in this directory, syncs it, gives it the old file's mode and owner,
//    renames it over the old one and syncs the directory: the old content
//    stays whole until the new one is complete. The temporary file is
//    ".NAME.EXT.vocamira-new", so it never ends in a list extension, never
//    matches a typed name, and one left behind by a killed save is removed
//    by the next write of that file.
//  - Where that cannot be done (the file is reached through a link, it has
//    other hard links, the directory takes no new entry, the owner cannot be
//    kept), the file is rewritten in place: the old bytes that the new ones
//    cover are held, and if the write fails they are put back and the file
//    cut to its old length, so a failure leaves the old content.
//  - An append (AppendToOpenList) goes to the end of the file itself,
//    through any link, in one write and a sync; a failure cuts it back.
//
// Failures. Every failure is thrown with Fail() as the code the error
// recovery knows: no such file 53; a refused name, a directory, a device, a
// pipe or a dangling link where a file should be 64; the current directory
// gone 76; no space or a file-size limit 61; a read-only file system, a file
// we may not write or a refused write 70; an I/O error or a missing medium
// 71.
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
  // Fails (64) when the name's entry is one no file can be written to: a
  // dangling link, or an entry or a link's target that is no regular file.
  // A free name or a regular file passes.
  void MustBeFileOrFree(const std::string& name);

  // The open list file: one at a time, kept until CloseAll.
  // Creates the file, or empties an existing one by the write rule above,
  // and keeps it open for appending.
  void CreateListFile(const std::string& name);
  // Opens an existing regular file (through a link too) to append to it.
  void OpenListForAppending(const std::string& name);
  // Writes the bytes to the end of the open list file in one write and
  // flushes them to the disk. When that fails the file is cut back to its
  // former length, so it never holds half a record.
  void AppendToOpenList(std::string_view bytes);
  bool HasOpenList() const { return listFd_ >= 0; }
  void CloseAll();

  // Writes a whole new content by the write rule above, creating the file
  // when the name is free. On failure the old content is left as it was and
  // no temporary file remains.
  void ReplaceFile(const std::string& name, std::string_view bytes);
  // Removes the file of that name (in any case); no such file is no failure.
  // For taking back the files of an import that could not be written whole.
  void RemoveFile(const std::string& name);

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
  // The write rule: the whole file becomes `bytes`; returns the file open
  // for reading and writing.
  int WriteWholeFile(const std::string& name, std::string_view bytes);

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
// FailWithErrno(errno), except that a missing file in a current directory
// that has itself been removed is the missing path (76).
[[noreturn]] void FailWithLastError();

}  // namespace vocamira
