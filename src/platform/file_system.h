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
// PRINTER.DTA, the import) goes through one rule, made so that a kill or a
// power cut at any step of a save leaves the old content or the new one,
// never a mix:
//  - A name with no entry is created as a new file in this directory; a new
//    file is never created through a symbolic link.
//  - A symbolic link to a regular file is written through: the file it
//    points to changes, the link stays a link. A dangling link, and a link
//    to or an entry that is anything but a regular file (directory, pipe,
//    device), is a name that cannot be opened (64).
//  - A file we may not write (its mode, an immutable file, a read-only file
//    system) is refused as write-protected (70) before anything changes.
//  - A whole-file write (ReplaceFile, and CreateListFile over an old file)
//    to a file with one link writes a temporary file beside it, syncs it,
//    gives it the old file's mode and owner, renames it over the old one and
//    syncs the folder: the old content stays whole until the new one is
//    complete. For a plain file that is this directory; for a symbolic link
//    it is the folder of the file the link leads to, whose name the new file
//    takes, so the link stays and leads to the new content. The temporary
//    file is ".NAME.EXT.vocamira-new" (the target's own name for a link), so
//    it never ends in a list extension, never matches a typed name, and one
//    left behind by a killed save is removed by the next write of that file.
//  - Where no rename can be done (the file has other hard links, the folder
//    takes no new entry or no rename, the owner cannot be kept), the file is
//    rewritten in place, with a copy: its old content is first written whole
//    to ".NAME.EXT.vocamira-old" in this directory (under the temporary name,
//    synced, renamed), then the new bytes are written, synced, the file cut
//    to length and synced, and the copy removed. A failed write puts the old
//    content back from the copy at once. The file's flock is held meanwhile,
//    so another program's start waits rather than take the copy of a
//    rewrite still going on for a leftover.
//  - A copy found later means that such a rewrite did not finish. The next
//    start (PutBackUnfinishedSaves) and the next write of that name, a write
//    by append too, put the old content back from it before anything else
//    and remove the copy; TakeNotesOfSavesPutBack then tells the user. A
//    list that another program has replaced whole since (the copy is marked
//    with the file it was taken of) is left as it is. Before its first copy
//    a rewrite makes the marker ".vocamira-rewriting" in this directory; a
//    start reads the directory for copies only where the marker is, and
//    removes it once none is left.
//  - A rewrite in place that only cuts the old content short (an emptied
//    list, the last pairs deleted) is one step that no kill can split, and
//    is made without a copy. Where this directory takes no copy, any other
//    rewrite in place is refused as write-protected (70) before anything
//    changes.
//  - An append (AppendToOpenList) goes to the end of the file itself,
//    through any link, in one write and a sync; a failure cuts it back.
//    Before appending, a writer asks OpenListIsCurrent: another program may
//    have replaced the list (a rename over it) or removed it, and the open
//    file is then no longer the one the folder holds (ReopenList).
//  - A rewrite of what was read (the edit) goes through
//    ReplaceFileIfUnchanged, which leaves a file changed since it was read.
//  - The export's output outside this directory follows the same steps (a
//    temporary file named after its target, removed by the next write of it;
//    platform/outside_files.h).
//
// Failures. Every failure is thrown with Fail() as the code the error
// recovery knows: no such file 53; a refused name, a directory, a device, a
// pipe or a dangling link where a file should be 64; the current directory
// gone 76; no space or a file-size limit 61; a read-only file system, a file
// we may not write or a refused write 70; an I/O error or a missing medium
// 71.
// A whole new content for a name, for ReplaceFiles.
struct NamedBytes {
  std::string name;  // as typed, code page 437
  std::string_view bytes;
};

// How far ReplaceFiles came.
struct SaveProgress {
  std::vector<std::string> written;  // each name, as given, once it holds its new bytes
  std::string current;               // the name being written: the one a failure belongs to
};

// What a name's entry is, for a writer deciding what it may write.
enum class EntryKind {
  Free,      // no entry, in any case
  File,      // a regular file, or a link to one
  Unusable,  // no file can be written there (64): a folder, a pipe, a dangling link
};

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
  // Whether the open list file is still the file the folder holds under its
  // name (the same device and inode, through a link too). False when
  // another program replaced the list or removed it meanwhile.
  bool OpenListIsCurrent();
  // Opens for appending whatever the folder now holds under the open list's
  // name, as OpenListForAppending does (a list that is gone fails as no such
  // file, 53).
  void ReopenList();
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
  // The same for a file that was read as `read` (FileReader::version): when
  // the name now leads to another file, or the file has changed since (its
  // size or its time of change), another program wrote it meanwhile, and it
  // is left as it is: no such file (53), the file screen of a name that
  // cannot be opened.
  void ReplaceFileIfUnchanged(const std::string& name, const FileVersion& read,
                              std::string_view bytes);
  // Several whole files written by the write rule above as one save, each
  // name looked up with the folder read at most once: every new content
  // goes to its temporary file first, then all are synced together, renamed
  // and their folder synced once. (Synced one file at a time, each sync
  // waits for a commit of its own of the file system's journal: for an
  // import of 500 lists that was most of its time.) A failure before the
  // renames leaves no temporary file and nothing changed; a file that takes
  // no rename (a rewrite in place) is written alone, after the others. More
  // than 256 files are saved so in groups of 256, each whole before the
  // next. `progress` tells a caller what a failure left written, and which name
  // it belongs to.
  void ReplaceFiles(const std::vector<NamedBytes>& files, SaveProgress& progress);
  // What each name's entry is, as Exists and MustBeFileOrFree tell it, with
  // the folder read at most once.
  std::vector<EntryKind> KindsOf(const std::vector<std::string>& names);
  // Removes the file of that name (in any case); no such file is no failure.
  // For taking back the files of an import that could not be written whole.
  void RemoveFile(const std::string& name);

  // The entries whose names end in `extension` (any case), with the free
  // space. An empty listing is not a failure here.
  DirectoryListing ListDirectory(std::string_view extension);

  // Puts back every list of this directory whose rewrite in place did not
  // finish (the write rule above), before the program or a command does
  // anything else. Never fails: what cannot be put back keeps its copy.
  void PutBackUnfinishedSaves();
  // One line for standard error for each list put back (or left with its
  // copy) by this process since the last call, joined by line ends; empty
  // when there was none.
  static std::string TakeNotesOfSavesPutBack();

  // The next operation fails as if the drive were not ready (71). There is
  // no real way to make a drive "not ready" for a test.
  void SimulateNotReady() { notReady_ = true; }

 private:
  void CheckReady();
  // The on-disk name (UTF-8) of the entry matching `name`, or empty.
  std::string FindOnDisk(const std::string& name);
  // The same for each of several names: one by one where that costs less
  // than reading the folder, else from one reading of it.
  std::vector<std::string> FindAllOnDisk(const std::vector<std::string>& names);
  std::string DiskNameFor(const std::string& name);
  // The write rule: the whole file becomes `bytes`; returns the file open
  // for reading and writing.
  int WriteWholeFile(const std::string& name, std::string_view bytes);

  int listFd_ = -1;
  std::string listName_;  // the open list's name, as typed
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
