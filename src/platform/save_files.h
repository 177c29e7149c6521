#pragma once

// What every save of a list shares, whichever way it writes: the name of
// the temporary file that a new content is written under before it takes
// the list's place, and the syncs that make a change of a folder's entries
// (a file made, renamed or removed) last on the disk. The temporary file is
// ".NAME.EXT.vocamira-new": it never ends in a list extension and never
// matches a typed name, so no listing shows it and no lookup finds it.

#include <string>

namespace vocamira::save_files {

// The temporary file of a write of `diskName`, in the same folder.
std::string TemporaryName(const std::string& diskName);
// The same for a path (that of a link's target), in the path's own folder.
std::string TemporaryPathOf(const std::string& path);
// Whether an entry's name is that of a temporary file: ".NAME.vocamira-new",
// a list's or an export's.
bool IsTemporaryName(const std::string& entryName);
// Removes the temporary file a killed write of `diskName` left behind (for
// a link, beside its target too), if the folder lets it.
void RemoveLeftoverTemporary(const std::string& diskName);
// The folder of a path: "." for a bare name.
std::string FolderOf(const std::string& path);

// Flushes the current directory's entries to the disk, after a file was
// made, renamed or removed. A failure is thrown as its code.
void SyncDirectory();
// The same for another folder (that of a link's target).
void SyncFolder(const std::string& folder);
// The same without failing: the errno of what failed, or 0.
int SyncFolderQuietly(const std::string& folder);

}  // namespace vocamira::save_files
