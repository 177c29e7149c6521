#pragma once

// The lists as their files in the current folder hold them now, beside what
// the history recorded of them: a pair edited or deleted since it was asked
// is no longer the list's.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "history/reading.h"
#include "platform/file_system.h"

namespace vocamira::history {

// English and foreign texts, in UTF-8 as the history keeps them.
using ListPairs = std::set<std::pair<std::string, std::string>>;

// The pairs of the list NAME.EXT (UTF-8, as the history names it) by its
// file; nothing when there is no such list or it cannot be read as one.
std::optional<ListPairs> ReadListPairs(FileSystem& files, const std::string& name);

// Reads each list once.
class ListFiles {
 public:
  explicit ListFiles(FileSystem& files) : files_(files) {}
  const std::optional<ListPairs>& PairsOf(const std::string& name);
  // The pairs that their lists hold still.
  std::vector<PairHistory> StillListed(const std::vector<PairHistory>& pairs);

 private:
  FileSystem& files_;
  std::map<std::string, std::optional<ListPairs>> read_;
};

}  // namespace vocamira::history
