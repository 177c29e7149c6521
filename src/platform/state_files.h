#pragma once

// The files the program keeps of its own outside the list folder (the
// history under the user's state folder). Their failures go to a closing
// note, not to the error screens, so they come back as the errno value.

#include <string>

namespace vocamira {

// Makes the folder `path` and the folders above it that are missing, each
// readable by the user alone. 0, or the errno of the first that failed.
int MakeFolders(const std::string& path);

// Whether a file of that name exists (as anything).
bool FileExists(const std::string& path);
// Whether a file of that name exists and holds at least one byte.
bool HoldsBytes(const std::string& path);
// Why a file of that name could not be written: 0 where it can (or, when it
// does not exist, where its folder takes it), else the errno (EROFS for a
// read-only file system, EACCES, ENOENT for a missing folder ...).
int WhyNotWritable(const std::string& path);

// Renames `path` to `newPath`, refusing to replace a file that is there.
// 0, or the errno of the failure.
int RenameAside(const std::string& path, const std::string& newPath);

// Removes the file; a missing one is no failure. 0, or the errno.
int RemoveIfThere(const std::string& path);

// The process's current folder as an absolute path; empty when it is gone.
std::string CurrentFolder();

}  // namespace vocamira
