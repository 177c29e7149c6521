#pragma once

// The lock every save of a folder holds, and the marker it is held on.
//
// The marker ".vocamira-saving" in a folder says that a save may be under
// way there, or that one that did not finish (a kill, a power cut) may have
// left something behind: a temporary file (platform/save_files.h), a copy of
// a rewrite in place (platform/rewrite_copy.h) or the record of a save of
// several files (platform/save_record.h). A save makes the marker before it
// makes any of those, so a start that finds no marker has nothing to look
// for and need not read the folder (which costs milliseconds with tens of
// thousands of lists): one failed lookup.
//
// The lock is an exclusive flock on the marker, held for the whole save:
// one save at a time in a folder, across programs. So a start that gets the
// lock without waiting knows that no save is running there, and everything
// it finds is a leftover it may clear or finish; a start that cannot get it
// leaves everything as it is, since the save that holds it finishes its own.
// A save waits for the lock (only as long as another save, or a start's look
// at the folder, takes). A save takes the marker before any list's lock.
//
// The marker goes once nothing is left: the save that made it removes it at
// its end, unless it leaves something on purpose (a copy it could not put
// back); a save that found it there leaves it, as it may stand for a
// leftover of a save that did not finish, and the next start's look removes
// it. Where the folder takes no new entry (a closed folder, a read-only
// disk) no marker can be made, and the save goes on without the lock (it
// can then make no temporary file there either).

#include <string>
#include <utility>

#include "platform/descriptor.h"

namespace vocamira {

class SaveLock {
 public:
  // The lock of `folder` for a save, the marker made if need be; waits while
  // another save or a start's look holds it. Never throws: where the marker
  // can be neither made nor opened the lock is not held, and error() says
  // why.
  static SaveLock Hold(const std::string& folder = ".");
  // The lock of the current directory for a start's look, without waiting
  // and without making the marker: not needed() where there is no marker,
  // not held() where a save holds it (or it cannot be opened).
  static SaveLock ForLook();

  SaveLock(SaveLock&&) = default;
  SaveLock& operator=(SaveLock&&) = delete;
  SaveLock(const SaveLock&) = delete;
  SaveLock& operator=(const SaveLock&) = delete;
  // Lets go; the marker goes where this save made it, or found it and
  // cleared everything, and left nothing behind.
  ~SaveLock();

  bool held() const { return lock_.get() >= 0; }
  int error() const { return error_; }
  // Whether there may be something to look for: the marker was there
  // before this lock was taken.
  bool needed() const { return found_; }
  // Something is left on purpose (a copy that could not be put back, a
  // folder that could not be read): the marker stays for the next start.
  void KeepMarker() { keep_ = true; }
  // Everything a save that did not finish left is cleared: the marker goes
  // at the end unless KeepMarker was called.
  void Cleared() { found_ = false; }
  // The marker on the disk before something the next start must find (a
  // copy, a record) can be: the folder synced where this lock made it.
  // 0, or the errno of the sync.
  int MakeLasting();

 private:
  SaveLock(Descriptor lock, std::string folder, bool found, int error)
      : lock_(std::move(lock)), folder_(std::move(folder)), found_(found), error_(error) {}

  Descriptor lock_;
  std::string folder_;
  bool found_;
  int error_;
  bool keep_ = false;
  bool synced_ = false;
};

}  // namespace vocamira
