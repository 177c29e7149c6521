#pragma once

// The one whole-file write of FileSystem, on names as they stand on disk in
// the current directory. The rule it follows, and the failure codes it
// throws, are those of the write rule in file_system.h; FileSystem has
// already turned the typed name into the entry's own spelling.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vocamira::whole_file {

// Makes `diskName` hold exactly `bytes` and returns the file open for
// reading and writing, without O_APPEND (a caller that appends sets it). A
// free name becomes a new file of this directory. A copy left by an earlier
// rewrite of the name that did not finish is put back first.
int Write(const std::string& diskName, std::string_view bytes);

struct Save {
  std::string diskName;
  std::string_view bytes;
};
// Writes each as Write does, as one save: every new content to its
// temporary file first, then all synced, renamed and each folder synced
// once. A failure before the renames leaves no temporary file and nothing
// changed. A file that takes no rename is written alone, after the others.
// More than 256 files are saved so 256 at a time, each group whole before
// the next begins (each holds its temporary files open until synced).
// `done` is called with the index of each save once its file holds the new
// bytes; `current` is the index of the save being worked on, the one a
// failure belongs to.
void WriteTogether(const std::vector<Save>& saves, std::size_t& current,
                   const std::function<void(std::size_t)>& done);

// Fails (64) when `diskName` is an entry no file can be written to: a
// dangling link, or an entry or a link's target that is no regular file.
void RequireFileOrFree(const std::string& diskName);

// Flushes the directory's entries to the disk, after a file was made,
// renamed or removed.
void SyncDirectory();
// The same for another folder (that of a link's target).
void SyncFolder(const std::string& folder);
// The same without failing: the errno of what failed, or 0.
int SyncFolderQuietly(const std::string& folder);

// The temporary file of a write of `diskName`: ".NAME.EXT.vocamira-new"; a
// link's target gets one of its own name in its own folder.
std::string TemporaryName(const std::string& diskName);
// Removes the temporary file a killed write of `diskName` left behind (for
// a link, beside its target too), if the folder lets it.
void RemoveLeftoverTemporary(const std::string& diskName);

}  // namespace vocamira::whole_file
