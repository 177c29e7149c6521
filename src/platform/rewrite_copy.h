#pragma once

// The copy of the old content that an in-place rewrite keeps in the current
// directory (the lists folder) until the new content is whole on the disk,
// on names as they stand on disk. A copy that exists is always whole: it is
// written under the temporary name of its list and renamed once synced. A
// copy found later therefore means a rewrite that did not finish (a kill, a
// power cut), and the list is put back from it before anything else is done
// with it (platform/put_back.h).

#include <sys/stat.h>

#include <string>

#include "platform/save_lock.h"

namespace vocamira::rewrite_copy {

// ".NAME.EXT.vocamira-old". Like the temporary file it never ends in a list
// extension and never matches a typed name.
std::string CopyName(const std::string& diskName);
// The list a copy's name belongs to; empty for any other name.
std::string ListOfCopy(const std::string& entryName);

// Copies the whole content of `fd` (the list, open for reading) to the copy
// of `diskName`, synced, with the folder synced; `lock` (the folder's save
// lock, platform/save_lock.h) must be held until the copy is removed, and
// its marker is made lasting first. The copy is marked with the device and inode
// of the file it was taken of (an extended attribute, where the file system
// keeps them). False when the folder takes no new entry: nothing has changed
// then. Any other failure (a full disk) is thrown, and no copy remains.
bool Make(const std::string& diskName, int fd, SaveLock& lock);
// Removes the copy once the rewrite is whole on the disk, or once it was
// put back, and syncs the folder without failing. False when the copy could
// not be removed.
bool Remove(const std::string& diskName);
// After a failed rewrite: the old content back into `fd` (the list, open for
// reading and writing), synced, and the copy removed. When this fails too,
// the copy stays for the next start to put back: false.
bool PutBackInto(const std::string& diskName, int fd);

// The whole content of `from` becomes that of `to`: copied, synced, cut to
// length, synced. Done again from the start, it gives the same file, so a
// put-back that is itself killed is simply done again. False, with errno
// set, where a step failed.
bool CopyWhole(int from, int to);
// Whether the copy open as `copy` was taken of another file than `list`
// (the list as it stands now): false where the copy bears no mark.
bool TakenOfAnother(int copy, const struct stat& list);

}  // namespace vocamira::rewrite_copy
