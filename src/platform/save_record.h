#pragma once

// The record that makes a save of several files one save (an import of
// several lists), in the lists folder (the current directory), on names as
// they stand on disk.
//
// Renamed one after the other, the files of a save could be left half old
// and half new by a kill between two renames. So once every new content is
// whole and synced in its temporary file (and each list to be rewritten in
// place has its copy, platform/rewrite_copy.h), the save writes the record
// ".vocamira-record", naming each temporary file and its target (and each
// rewrite's copy), and syncs it with the folder; then come the renames and
// the rewrites; the record goes last. A record found later belongs to a save
// that did not finish, and is finished before anything else is done in the
// folder:
//  - a whole record (it ends in its count of entries) is rolled forward:
//    every temporary file that still exists is renamed over its target,
//    every list whose copy still exists is rewritten from its temporary
//    file, and the copy removed;
//  - a record never completed is rolled back: its temporary files and
//    copies are removed (the lists were not touched yet), and the start's
//    look removes any other temporary file.
// Finishing is done again from the start if it is itself killed, and gives
// the same folder. It is done under the folder's save lock
// (platform/save_lock.h), which the live save holds for its whole length,
// so a save under way is never finished by another program.

#include <string>
#include <vector>

#include "platform/save_lock.h"

namespace vocamira::save_record {

// One file of the save.
struct Entry {
  std::string temporary;  // the new content, synced
  std::string target;     // what it is renamed over, or the list rewritten in place
  std::string copy;       // a rewrite in place: its copy; empty for a rename
};

// Writes the record of `entries`, synced with the folder: from here on the
// save is finished forward. A failure is thrown as its code, with no record
// left.
void Write(const std::vector<Entry>& entries);
// The save is done (or has undone itself): the record goes.
void Remove();

// Finishes the record of a save that did not finish, where there is one;
// `lock` must be held. Never throws: what cannot be finished stays, with
// the marker kept, for the next start. False when something stays.
bool FinishUnfinished(SaveLock& lock);

// One line for standard error for each record finished by this process
// since the last call, joined by line ends; empty when there was none.
std::string TakeNotes();

}  // namespace vocamira::save_record
