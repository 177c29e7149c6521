#pragma once

#include <array>
#include <string>

namespace vocamira {

inline constexpr int kListCapacity = 200;

struct WordPair {
  std::string english;
  std::string foreign;
};

// Entries 1 to WordCount are in use; position 0 is never used, so entry
// numbers and positions coincide.
struct WordList {
  std::array<WordPair, kListCapacity + 1> entries;
  int WordCount = 0;

  WordPair& operator[](int position) { return entries[position]; }
  const WordPair& operator[](int position) const { return entries[position]; }
  void Clear() {
    for (auto& pair : entries) pair = WordPair{};
    WordCount = 0;
  }
};

}  // namespace vocamira
