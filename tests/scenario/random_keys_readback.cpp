#include <string>

#include "listformat/vocabulary_file.h"

namespace vocamira::testing {

// A list the program wrote reads back whole, within the capacity of a list.
bool ListReadsBack(const std::string& bytes) {
  StringSource source(bytes);
  WordList list;
  return ReadWordList(source, list, [](int) { return true; }) == ListReadResult::Complete;
}

}  // namespace vocamira::testing
