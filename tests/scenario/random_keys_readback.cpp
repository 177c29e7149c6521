/*
 * Reads a list's bytes with the program's own reader and accepts just a complete result.
 */
#include <string>

#include "listformat/vocabulary_file.h"
#include "random_keys.h"

namespace vocamira::test {

bool ListReadsBack(const std::string& bytes) {
  StringSource source(bytes);
  WordList list;
  return ReadWordList(source, list, [](int) { return true; }) == ListReadResult::Complete;
}

}  // namespace vocamira::test
