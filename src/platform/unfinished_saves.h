#pragma once

// The look a start of the trainer, and of every command, takes at the lists
// folder (the current directory) before anything else, so that whatever a
// kill or a power cut did to a save, the folder holds afterwards exactly
// the lists it held before that save or exactly those of the finished save,
// and no other entry.
//
// Only where the marker of platform/save_lock.h is does it read the folder:
// elsewhere it costs one failed lookup. Where a save under way holds the
// lock, it leaves everything as it is, since that save finishes its own;
// else, holding the lock itself:
//  - the record of a save of several files is finished (platform/save_record.h);
//  - every temporary file (".NAME.vocamira-new", platform/save_files.h) is
//    removed, in this folder and beside the target of each link in it;
//  - every copy of a rewrite in place is put back (platform/put_back.h);
//  - the marker goes, unless something could not be cleared.
// A folder that cannot be read is left for the next write of each list,
// which clears that list's own leftovers.

#include <string>

#include "platform/save_lock.h"

namespace vocamira::unfinished_saves {

// The start's look. Never fails: what cannot be cleared stays, with the
// marker.
void Finish();

// The folder's save lock for a save (platform/save_lock.h). Where the
// marker was there already, the save first takes the same look at the
// current directory as a start, under the lock it holds, so that it never
// writes beside a save that did not finish and leaves the folder clear.
SaveLock BeginSave(const std::string& folder = ".");

}  // namespace vocamira::unfinished_saves
