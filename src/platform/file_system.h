#pragma once

// The files of the current directory: the word lists and PRINTER.DTA.
//
// FileSystem is what the program holds of them. It keeps the open list (the
// one file held open, for appending) and the not-ready test seam, and hands
// the rest to the rooms below, each of which states its part of the
// contract in its header:
//   platform/file_names.h         names: NAME.EXT, code page 437 as typed,
//                                 UTF-8 on disk
//   platform/name_lookup.h        a typed name's entry, found without regard
//                                 to case
//   platform/file_reader.h        reading a file, and the version a rewrite of
//                                 what was read checks
//   platform/directory_listing.h  the listing of the file screens
//   platform/whole_file_write.h   whole-file writes, alone or several as one
//                                 save
//   platform/in_place_rewrite.h   the rewrite in place, with a copy, where no
//                                 rename can be done
//   platform/rewrite_copy.h       that copy
//   platform/put_back.h           the put-back of rewrites that did not finish
//   platform/save_lock.h          the lock every save of a folder holds, and
//                                 the marker that tells a start to look
//   platform/save_record.h        the record that makes a save of several
//                                 files one save
//   platform/unfinished_saves.h   a start's look: what a kill left, finished
//                                 or cleared
//   platform/save_files.h         the temporary file's name, the folder syncs
//   platform/failure.h            the failure codes, and errno mapped onto
//                                 them
//
// Writes. Every writer (a new list, E over an old one, add, edit,
// PRINTER.DTA, the import) goes through one rule, made so that a kill or a
// power cut at any step of a save leaves the old content or the new one,
// never a mix: the new content is written whole beside the file and renamed
// over it (whole_file_write.h) or, where no rename can be done, written in
// place after a copy of the old content is made (in_place_rewrite.h); a
// copy found later is put back by the next start and the next write of that
// name (put_back.h). A save of several files (the import's lists) is one
// save, all or none whatever kills it: a record names its files before the
// first rename, and a start finishes a record it finds (save_record.h).
// Every save holds its folder's lock (save_lock.h), so a start clears what
// a save that no longer runs left behind (unfinished_saves.h) and never
// touches a save under way. So after any kill, once the next start or
// command has run, the folder holds the lists it held before or those of
// the finished save, and nothing else. Besides:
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
// recovery knows (platform/failure.h).

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/directory_listing.h"
#include "platform/file_names.h"
#include "platform/file_reader.h"

namespace vocamira {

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

  // Whether `name` is a usable NAME.EXT (platform/file_names.h).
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

  // Finishes every save of this directory that did not finish (the write
  // rule above; platform/unfinished_saves.h), before the program or a
  // command does anything else: a save of several lists rolled forward or
  // back, the temporary files cleared, the copies put back. Never fails:
  // what cannot be cleared stays for the next start.
  void FinishUnfinishedSaves();
  // One line for standard error for each save finished, and each list put
  // back (or left with its copy), by this process since the last call,
  // joined by line ends; empty when there was none.
  static std::string TakeNotesOfUnfinishedSaves();

  // The next operation fails as if the drive were not ready (71). There is
  // no real way to make a drive "not ready" for a test.
  void SimulateNotReady() { notReady_ = true; }

 private:
  void CheckReady();
  // The write rule: the whole file becomes `bytes`; returns the file open
  // for reading and writing.
  int WriteWholeFile(const std::string& name, std::string_view bytes);

  int listFd_ = -1;
  std::string listName_;  // the open list's name, as typed
  bool notReady_ = false;
};

}  // namespace vocamira
