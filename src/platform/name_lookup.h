#pragma once

// How a typed name finds its file in the current directory.
//
// A name (platform/file_names.h) is matched without regard to case (ASCII
// and the code page 437 letters that have both cases), against the entries
// whose UTF-8 names convert to code page 437 and back unchanged; the exact
// spelling wins, else the first in byte order. So an existing file of
// another case is read, emptied, appended to and replaced under its own name
// and never duplicated, and no name can reach another directory.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vocamira {

// The spellings on disk that a typed name stands for: the UTF-8 names whose
// code page 437 form converts back to the same bytes and folds to the same
// text (FoldCase). A letter with two cases gives two spellings of its place,
// any other character one, and both cases of a letter take as many UTF-8
// bytes, so every spelling is as long as the name's own.
//
// The file system's matching rule is read from this: the exact spelling
// wins, else the first in byte order. The spellings are counted in that
// order, so a lookup can try them one by one instead of reading the whole
// folder.
class NameSpellings {
 public:
  // `cp437`: a name without control characters (a usable NAME.EXT).
  explicit NameSpellings(std::string_view cp437);

  // How many there are: 2 to the power of the letters with two cases.
  std::size_t Count() const { return count_; }
  // Calls `visit` with each spelling in byte order until it returns true;
  // whether it did.
  template <typename Visit>
  bool ForEach(Visit visit) const;
  // Whether a name on disk is one of them.
  bool Matches(std::string_view utf8) const;

 private:
  // The UTF-8 forms of each place, in byte order.
  std::vector<const std::vector<std::string>*> places_;
  std::size_t count_ = 1;
  std::size_t length_ = 0;
};

template <typename Visit>
bool NameSpellings::ForEach(Visit visit) const {
  // Counted like an odometer: the last place turns fastest, and each step
  // rewrites only the places that turned.
  std::string spelling;
  std::vector<std::size_t> turned(places_.size(), 0);
  std::vector<std::size_t> offset;
  for (const std::vector<std::string>* place : places_) {
    offset.push_back(spelling.size());
    spelling += place->front();
  }
  for (;;) {
    if (visit(static_cast<const std::string&>(spelling))) return true;
    std::size_t at = places_.size();
    for (;;) {
      if (at == 0) return false;
      --at;
      const std::vector<std::string>& forms = *places_[at];
      turned[at] = (turned[at] + 1) % forms.size();
      spelling.replace(offset[at], forms[turned[at]].size(), forms[turned[at]]);
      if (turned[at] != 0) break;
    }
  }
}

// Finds the entry of the folder `dirFd` that `spellings` match, by the rule
// above, without reading the folder: by looking each spelling up, where the
// file system tells spellings apart and that costs less than reading the
// folder. The name on disk, empty when no spelling exists, or nullopt when
// only reading the folder can tell.
std::optional<std::string> LookUpSpellings(int dirFd, const std::string& exact,
                                           const NameSpellings& spellings);

// Whether `lookUps` spellings looked up one by one in the folder `dirFd` can
// be trusted and cost less than one reading of the folder.
bool LookingUpCostsLess(int dirFd, std::size_t lookUps);

// The name on disk (UTF-8) of the entry of the current directory that
// `name` matches, or empty. An unusable name fails with the bad-file-name
// code (64), a folder that cannot be read as its failure.
std::string FindOnDisk(const std::string& name);
// The same for each of several names, with the folder read at most once:
// one by one where that costs less than reading the folder, else from one
// reading of it.
std::vector<std::string> FindAllOnDisk(const std::vector<std::string>& names);

// The name on disk a write of `name` goes to: the entry's own spelling, or
// for a free name the typed one.
std::string DiskNameToWrite(const std::string& name);
// The same for the names of one save, found as FindAllOnDisk finds them.
// Two free names that differ only in case are one file, as they would be
// written one after the other.
std::vector<std::string> DiskNamesToWrite(const std::vector<std::string>& names);

}  // namespace vocamira
