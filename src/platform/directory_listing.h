#pragma once

// The listing of the current directory that the file screens show: the
// folder's path, the entries of one extension and the free space, each name
// in code page 437 with '?' for what it cannot show (control characters
// included).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vocamira {

struct DirectoryEntry {
  std::string name;  // code page 437; '?' for what it cannot show
  bool isDirectory = false;
};

struct DirectoryListing {
  std::string path;                     // the current directory, code page 437
  std::vector<DirectoryEntry> entries;  // in the order the system gives them
  std::uint64_t freeBytes = 0;
};

// The entries whose names end in `extension` (any case), with the free
// space. An empty listing is not a failure here; a folder that cannot be
// read fails as its failure code, a current directory that is gone as the
// missing path (76).
DirectoryListing ListCurrentDirectory(std::string_view extension);

}  // namespace vocamira
