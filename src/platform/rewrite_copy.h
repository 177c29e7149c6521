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
#include <utility>

#include "platform/descriptor.h"

namespace vocamira::rewrite_copy {

// The marker ".vocamira-rewriting" in the folder says that an in-place
// rewrite may have begun there: it is made, and synced, before the first
// copy, so a start that finds no marker has no copy to look for and need not
// read the folder (which costs milliseconds with tens of thousands of lists). A
// rewriter holds a shared lock on it for as long as its copy exists. The
// marker goes once no copy is left and no rewrite holds it: the last
// rewrite to finish, a write that put a copy back, or a start's scan (which
// takes it exclusively) removes it. Rewriters and starts take it before any
// list's lock, so neither waits for the other in the opposite order.
class Marker {
 public:
  // The marker, made if need be and locked for a rewrite. Never throws: a
  // folder that takes no new entry (or a full disk) leaves it not held, and
  // Make then says why.
  static Marker Hold();
  // Lets go; removes the marker where no other rewrite holds it and the
  // folder holds no copy.
  ~Marker();
  Marker(Marker&&) = default;
  bool held() const { return lock_.get() >= 0; }
  int error() const { return error_; }

 private:
  Marker(Descriptor lock, int error) : lock_(std::move(lock)), error_(error) {}
  Descriptor lock_;
  int error_;
};

// The start's look for copies left by rewrites that did not finish.
class Scan {
 public:
  // Whether the folder may hold copies at all: false where no marker is, so
  // nothing needs to be read.
  static Scan Begin();
  bool needed() const { return needed_; }
  // After the copies found were put back: where none is left and no other
  // program was rewriting meanwhile, the marker goes.
  void Finish(bool noCopyLeft);

 private:
  Scan(Descriptor marker, bool needed, bool alone)
      : marker_(std::move(marker)), needed_(needed), alone_(alone) {}
  Descriptor marker_;
  bool needed_;
  bool alone_;
};

// ".NAME.EXT.vocamira-old". Like the temporary file it never ends in a list
// extension and never matches a typed name.
std::string CopyName(const std::string& diskName);
// The list a copy's name belongs to; empty for any other name.
std::string ListOfCopy(const std::string& entryName);

// Copies the whole content of `fd` (the list, open for reading) to the copy
// of `diskName`, synced, with the folder synced; `marker` must be held
// until the copy is removed. The copy is marked with the device and inode
// of the file it was taken of (an extended attribute, where the file system
// keeps them). False when the folder takes no new entry: nothing has changed
// then. Any other failure (a full disk) is thrown, and no copy remains.
bool Make(const std::string& diskName, int fd, const Marker& marker);
// Removes the copy once the rewrite is whole on the disk, or once it was
// put back, and syncs the folder without failing. False when the copy could
// not be removed.
bool Remove(const std::string& diskName);
// After a failed rewrite: the old content back into `fd` (the list, open for
// reading and writing), synced, and the copy removed. When this fails too,
// the copy stays for the next start to put back.
void PutBackInto(const std::string& diskName, int fd);

// The whole content of `from` becomes that of `to`: copied, synced, cut to
// length, synced. Done again from the start, it gives the same file, so a
// put-back that is itself killed is simply done again. False, with errno
// set, where a step failed.
bool CopyWhole(int from, int to);
// Whether the copy open as `copy` was taken of another file than `list`
// (the list as it stands now): false where the copy bears no mark.
bool TakenOfAnother(int copy, const struct stat& list);

// After a write put a copy back: the marker goes where no other rewrite
// holds it and the folder holds no copy.
void RemoveMarkerIfDone();

}  // namespace vocamira::rewrite_copy
