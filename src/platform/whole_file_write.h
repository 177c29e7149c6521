#pragma once

// The whole-file writes of FileSystem, one file at a time or several as one
// save, on names as they stand on disk in the current directory (FileSystem
// has already turned the typed name into the entry's own spelling;
// platform/name_lookup.h). Each write follows this part of the write rule
// (the rest is in the headers this one names):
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
//    file is ".NAME.EXT.vocamira-new" (the target's own name for a link;
//    platform/save_files.h), so it never ends in a list extension, never
//    matches a typed name, and one left behind by a killed save is removed
//    by the next write of that file.
//  - Where no rename can be done (the file has other hard links, the folder
//    takes no new entry or no rename, the owner cannot be kept), the file is
//    rewritten in place, with a copy (platform/in_place_rewrite.h).
//  - A copy left by an earlier rewrite of the name that did not finish is
//    put back first (platform/put_back.h), and a temporary file left by one
//    removed.
//  - Every write holds the folder's save lock (platform/save_lock.h) from
//    before its first temporary file is made to its end, so that a start
//    clears only what a save that no longer runs left behind, and finishes
//    first the record of a save of several files that did not finish
//    (platform/save_record.h).
// Failures are thrown as the codes of platform/failure.h.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/save_lock.h"

namespace vocamira::whole_file {

// Makes `diskName` hold exactly `bytes` and returns the file open for
// reading and writing, without O_APPEND (a caller that appends sets it). A
// free name becomes a new file of this directory.
int Write(const std::string& diskName, std::string_view bytes);
// The same under the folder's save lock, which the caller holds.
int Write(const std::string& diskName, std::string_view bytes, SaveLock& lock);

struct Save {
  std::string diskName;
  std::string_view bytes;
};
// Writes each as Write does, as one save, all of them or none whatever
// kills it: every new content to its temporary file first (a file that
// takes no rename also gets its copy, platform/rewrite_copy.h), then all
// synced, 256 at a time (each batch's files are held open until synced);
// then the save's record (platform/save_record.h) is written and synced,
// the files renamed, each folder synced once, the files that take no rename
// rewritten in place from their temporary files, and the record removed. A
// failure before the record leaves no temporary file and nothing changed; a
// failure of a rewrite after it puts that list back and leaves the others
// written. Only a file for which neither a temporary file nor a copy can be
// made (a folder that takes no new entry) is written alone, after the
// others, as Write does.
// `done` is called with the index of each save once its file holds the new
// bytes; `current` is the index of the save being worked on, the one a
// failure belongs to.
void WriteTogether(const std::vector<Save>& saves, std::size_t& current,
                   const std::function<void(std::size_t)>& done);

// Fails (64) when `diskName` is an entry no file can be written to: a
// dangling link, or an entry or a link's target that is no regular file.
void RequireFileOrFree(const std::string& diskName);

}  // namespace vocamira::whole_file
