#pragma once

#include <array>
#include <span>
#include <string>

namespace vocamira {

inline constexpr int kListCapacity = 200;
// The fewest pairs a test is given: multiple choice offers four answers.
inline constexpr int kFewestTestPairs = 4;

struct WordPair {
  std::string english;
  std::string foreign;
};

// A word list in memory: pairs 0 to WordCount - 1, in the order of the file.
// Clear empties only the pairs handed out for writing since the last Clear,
// so clearing a short list costs little.
class WordList {
 public:
  int WordCount = 0;

  WordPair& operator[](int index) {
    if (index >= written_) written_ = index + 1;
    return entries_[static_cast<std::size_t>(index)];
  }
  const WordPair& operator[](int index) const { return entries_[static_cast<std::size_t>(index)]; }
  // The pairs in use.
  std::span<const WordPair> pairs() const {
    return {entries_.data(), static_cast<std::size_t>(WordCount)};
  }
  // A new last pair, empty; the list must have room for it.
  WordPair& Append() { return (*this)[WordCount++]; }
  void Clear() {
    for (int i = 0; i < written_; ++i) entries_[static_cast<std::size_t>(i)] = WordPair{};
    written_ = 0;
    WordCount = 0;
  }

 private:
  std::array<WordPair, kListCapacity> entries_;
  int written_ = 0;  // the pairs handed out for writing: 0 to written_ - 1
};

}  // namespace vocamira
