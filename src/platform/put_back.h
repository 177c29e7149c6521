#pragma once

// The put-back of lists whose rewrite in place did not finish, on names as
// they stand on disk in the current directory.
//
// A copy found later (platform/rewrite_copy.h) means that such a rewrite did
// not finish. The next start's look (platform/unfinished_saves.h) and the
// next write of that name, a write by append too, put the old content back
// from it before anything else and remove the copy; TakeNotes then tells the
// user. A list that another program has replaced whole since (the copy is
// marked with the file it was taken of) is left as it is. Both hold the
// folder's save lock (platform/save_lock.h) meanwhile.

#include <string>

namespace vocamira::put_back {

// A copy of `diskName` left by a rewrite that did not finish: the old
// content is put back into the list (through a link too; a list that is
// gone gets the copy itself), synced, then the copy removed, and a note is
// kept for the user. Nothing when there is no copy. Never throws: a list
// that cannot be put back keeps its copy, and the note says where. A list
// that is another file than the one the copy was taken of was replaced
// whole by another program after the save died, and is left as it is, the
// copy removed. False when a copy remains.
bool Leftover(const std::string& diskName);

// The notes of the lists put back (or left with their copy) since the last
// call, one line each for standard error, in the order they were met; empty
// when there was nothing. They are kept for the whole process, as a command
// and the trainer each tell them once they end.
std::string TakeNotes();

}  // namespace vocamira::put_back
