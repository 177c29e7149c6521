#pragma once

// The rewrite in place of a file that no rename can replace (when that is,
// platform/whole_file_write.h says), on names as they stand on disk in the
// current directory.
//
// The file is rewritten in place, with a copy: its old content is first
// written whole to ".NAME.EXT.vocamira-old" in this directory (under the
// temporary name, synced, renamed; platform/rewrite_copy.h), then the new
// bytes are written, synced, the file cut to length and synced, and the copy
// removed. A failed write puts the old content back from the copy at once.
// The folder's save lock is held meanwhile (platform/save_lock.h), so no
// start takes the copy of a rewrite still going on for a leftover; the
// file's own flock too, for a folder that takes no marker.
//
// A rewrite in place that only cuts the old content short (an emptied list,
// the last pairs deleted) is one step that no kill can split, and is made
// without a copy. Where this directory takes no copy, any other rewrite in
// place is refused as write-protected (70) before anything changes, as it
// could be left half old and half new.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/descriptor.h"
#include "platform/save_lock.h"

namespace vocamira::in_place {

// Makes the regular file `diskName` hold exactly `bytes` as above, and
// returns it open for reading and writing. Anything but a regular file
// fails with the bad-file-name code (64); any other failure is thrown as its
// code, with the old content whole. `lock` is the folder's save lock
// (platform/save_lock.h), held by the caller for the whole write.
int Rewrite(const std::string& diskName, std::string_view bytes, SaveLock& lock);

// The first half of a rewrite in place within a save of several files
// (platform/save_record.h): the list open and locked, its old content in
// the copy, and room for `newSize` bytes set aside where the file system
// can, so that the rewrite after the save's record seldom fails for space.
// The new bytes wait in a temporary file meanwhile. -1 where the folder
// takes no copy: nothing has changed then. Any other failure is thrown, and
// no copy remains.
Descriptor BeginRewrite(const std::string& diskName, std::uint64_t newSize, SaveLock& lock);

}  // namespace vocamira::in_place
