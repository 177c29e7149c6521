#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "interchange/languages.h"
#include "interchange/source_table.h"
#include "listformat/word_list.h"

namespace vocamira {

// Which columns of a table are the English and the foreign side, and the
// language of the list.
struct ImportSides {
  std::size_t english = 0;
  std::size_t foreign = 1;
  const ListLanguage* language = nullptr;  // nullptr: neither the caller nor the file says
};

// English is the first column whose locale is "en", else the first column.
// The foreign side is, of the other columns, the first whose locale is that
// of `wanted`; without `wanted`, the first whose locale is one of the four
// languages, which then gives the language; else the first other column.
// `swap` exchanges the two sides as found.
ImportSides ChooseSides(const SourceTable& table, const ListLanguage* wanted, bool swap);

// A change made to a text or a pair left out, with the line of the file.
struct ImportNote {
  int line;
  std::string message;
};

struct ImportedPairs {
  std::vector<WordPair> pairs;  // code page 437, in the order of the file
  std::vector<ImportNote> notes;
};

// Every row made into a pair by ImportText (HTML read as its text first):
// a pair is left out when a side is missing or empty, holds a character
// that cannot be written, or is longer than the list reader takes. A pair
// whose texts were changed is kept, with a note for each changed text.
ImportedPairs ImportPairs(const SourceTable& table, const ImportSides& sides);

}  // namespace vocamira
