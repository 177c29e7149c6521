#pragma once

// The copy of the old content that an in-place rewrite keeps in the current
// directory (the lists folder) until the new content is whole on the disk,
// on names as they stand on disk. A copy that exists is always whole: it is
// written under the temporary name of its list and renamed once synced. A
// copy found later therefore means a rewrite that did not finish (a kill, a
// power cut), and the list is put back from it before anything else is done
// with it.

#include <string>
#include <vector>

namespace vocamira::rewrite_copy {

// ".NAME.EXT.vocamira-old". Like the temporary file it never ends in a list
// extension and never matches a typed name.
std::string CopyName(const std::string& diskName);
// The list a copy's name belongs to; empty for any other name.
std::string ListOfCopy(const std::string& entryName);

// Copies the whole content of `fd` (the list, open for reading) to the copy
// of `diskName`, synced, with the folder synced. False when the folder takes
// no new entry: nothing has changed then. Any other failure (a full disk) is
// thrown, and no copy remains.
bool Make(const std::string& diskName, int fd);
// Removes the copy once the rewrite is whole on the disk.
void Remove(const std::string& diskName);
// After a failed rewrite: the old content back into `fd` (the list, open for
// reading and writing), synced, and the copy removed. When this fails too,
// the copy stays for the next start to put back.
void PutBackInto(const std::string& diskName, int fd);

// A copy of `diskName` left by a rewrite that did not finish: the old
// content is put back into the list (through a link too; a list that is
// gone gets the copy itself), synced, then the copy removed, and a note is
// kept for the user. Nothing when there is no copy. Never throws: a list
// that cannot be put back keeps its copy, and the note says where. The copy
// is marked with the device and inode of the file it was taken of (an
// extended attribute, where the file system keeps them); a list that is
// another file now was replaced whole by another program after the save
// died, and is left as it is, the copy removed.
void PutBackLeftover(const std::string& diskName);

// The notes of the lists put back (or left with their copy) since the last
// call, one line each for standard error, in the order they were met; empty
// when there was nothing. They are kept for the whole process, as a command
// and the trainer each tell them once they end.
std::string TakeNotes();

}  // namespace vocamira::rewrite_copy
