#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vocamira {

// The names of the lists an import writes: NAME.EXT, code page 437, in the
// current folder.

inline constexpr std::size_t kMaxNameLength = 8;

// Whether `name` (code page 437, no extension) is 1 to 8 characters that
// the file system takes in a name (IsUsableNameCharacter).
bool IsUsableListName(std::string_view name);

// The stem of an input file's name (UTF-8, any path) made usable: the
// folders and the last extension dropped, the characters a list name cannot
// hold or that code page 437 lacks left out, then cut to 8. Empty when
// nothing is left.
std::string UsableStem(std::string_view path);

// The names of `count` lists of the same stem: NAME.EXT for one; else NAME1,
// NAME2, ... with the stem shortened so that every name keeps to 8
// characters.
std::vector<std::string> ListNames(std::string_view stem, std::string_view extension,
                                   std::size_t count);

// The pairs of each list when `pairs` are shared out 200 to a list, the last
// taking the rest.
std::vector<std::size_t> ListSizes(std::size_t pairs);

// NAME and .EXT of "NAME.EXT" (the extension with its dot; empty when there
// is none).
struct SplitName {
  std::string stem;
  std::string extension;
};
SplitName SplitExtension(std::string_view name);
// The extension of the last part of a path ("out/food.csv": ".csv").
std::string ExtensionOfPath(std::string_view path);

}  // namespace vocamira
