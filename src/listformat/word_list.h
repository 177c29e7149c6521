#pragma once

#include <array>
#include <string>

namespace vocamira {

inline constexpr int kListCapacity = 200;
// The fewest pairs a test is given: multiple choice offers four answers.
inline constexpr int kFewestTestPairs = 4;

struct WordPair {
  std::string english;
  std::string foreign;
};

// Entries 1 to WordCount are in use; position 0 is never used, so entry
// numbers and positions coincide. Clear empties only the positions handed out
// for writing since the last Clear, so clearing a short list costs little.
class WordList {
 public:
  int WordCount = 0;

  WordPair& operator[](int position) {
    if (position > written_) written_ = position;
    return entries_[position];
  }
  const WordPair& operator[](int position) const { return entries_[position]; }
  void Clear() {
    for (int i = 0; i <= written_; ++i) entries_[i] = WordPair{};
    written_ = 0;
    WordCount = 0;
  }

 private:
  std::array<WordPair, kListCapacity + 1> entries_;
  int written_ = 0;  // the highest position handed out for writing
};

}  // namespace vocamira
