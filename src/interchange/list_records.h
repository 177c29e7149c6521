#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "listformat/word_list.h"
#include "platform/file_system.h"

namespace vocamira {

// Every record of a list file, however many there are, read by the same
// reading rules as the program's loaders: for the commands that look at a
// list without loading it.

enum class ListDamage {
  None,
  CutShort,  // the file ends inside a record
  Unclosed,  // a quoted text has no closing quote
  TooLong,   // a text is longer than the reader takes
};

struct ListScan {
  int pairs = 0;  // the complete records read
  ListDamage damage = ListDamage::None;
  // Where the damage lies: the start of the record cut short, or of the
  // field that is unclosed or too long (counted from 0).
  std::uint64_t damageOffset = 0;
};

// Hands each pair to `onPair` with its number (from 1) until the end of the
// file or the first damage.
ListScan ScanList(ByteSource& source, const std::function<void(int, const WordPair&)>& onPair);

// The damage in the user's words ("it ends in the middle of a pair").
std::string DamageText(ListDamage damage);

// Whether opening the list `name` failed with `code` although the folder
// holds an entry of that name: no file is there (53) behind a symbolic
// link, which is no missing list but a link to one.
bool LeadsNowhere(FileSystem& files, const std::string& name, int code);
inline constexpr std::string_view kLeadsNowhere = "a symbolic link to a file that is not there";

}  // namespace vocamira
