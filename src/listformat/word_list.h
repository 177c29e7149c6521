#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>
#include <utility>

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
// so clearing a short list costs little. The room for the pairs is taken at
// the first pair handed out for writing, so a list that stays empty (the
// test's list until a test, most tasks' lists at the start) costs no memory
// the program touches; it is then never moved, so a pair handed out stays
// where it is. Read, a pair never written is empty.
class WordList {
 public:
  int WordCount = 0;

  WordList() = default;
  WordList(const WordList& other)
      : WordCount(other.WordCount),
        entries_(other.entries_ ? std::make_unique<Entries>(*other.entries_) : nullptr),
        written_(other.written_) {}
  WordList& operator=(const WordList& other) {
    if (this != &other) *this = WordList(other);
    return *this;
  }
  // The list moved from is left empty.
  WordList(WordList&& other) noexcept
      : WordCount(std::exchange(other.WordCount, 0)),
        entries_(std::move(other.entries_)),
        written_(std::exchange(other.written_, 0)) {}
  WordList& operator=(WordList&& other) noexcept {
    WordCount = std::exchange(other.WordCount, 0);
    entries_ = std::move(other.entries_);
    written_ = std::exchange(other.written_, 0);
    return *this;
  }
  ~WordList() = default;

  WordPair& operator[](int index) {
    if (!entries_) entries_ = std::make_unique<Entries>();
    if (index >= written_) written_ = index + 1;
    return (*entries_)[static_cast<std::size_t>(index)];
  }
  const WordPair& operator[](int index) const {
    return (entries_ ? *entries_ : NoPairs())[static_cast<std::size_t>(index)];
  }
  // The pairs in use.
  std::span<const WordPair> pairs() const {
    return {(entries_ ? *entries_ : NoPairs()).data(), static_cast<std::size_t>(WordCount)};
  }
  // A new last pair, empty; the list must have room for it.
  WordPair& Append() { return (*this)[WordCount++]; }
  void Clear() {
    for (int i = 0; i < written_; ++i) (*entries_)[static_cast<std::size_t>(i)] = WordPair{};
    written_ = 0;
    WordCount = 0;
  }

 private:
  using Entries = std::array<WordPair, kListCapacity>;
  // What a list without room reads: every pair empty (made at its first
  // use, so it costs nothing where it is not).
  static const Entries& NoPairs() {
    static const Entries none;
    return none;
  }

  std::unique_ptr<Entries> entries_;
  int written_ = 0;  // the pairs handed out for writing: 0 to written_ - 1
};

}  // namespace vocamira
