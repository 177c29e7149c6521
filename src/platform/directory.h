#pragma once

// The entries of a folder read one by one, for the lookups that cannot ask
// for a name, the listing and the start's look for copies. A failure to
// open or read the folder is thrown as its failure code (platform/failure.h).

#include <dirent.h>

#include "platform/descriptor.h"

namespace vocamira {

class Directory {
 public:
  // The current directory.
  Directory();
  // Takes over an open descriptor of the folder.
  explicit Directory(Descriptor& folder);
  ~Directory();
  Directory(const Directory&) = delete;
  Directory& operator=(const Directory&) = delete;

  // The next entry other than "." and "..", or nullptr at the end.
  const dirent* Next();
  int fd() const { return dirfd(dir_); }

 private:
  DIR* dir_;
};

}  // namespace vocamira
