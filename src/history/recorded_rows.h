#pragma once

// The rows one answer writes, inside the transaction the store holds for it:
// the answer, its test (begun with it, or moved on), its list, its pair in
// its direction, and its day of the list and of the folder. The summaries
// are moved on by the rules of history/summaries.h.

#include <array>
#include <cstdint>

#include "history/store.h"

namespace vocamira::history {

class RecordedRows {
 public:
  // Prepares the statements on a store of the current version.
  explicit RecordedRows(Store& store);

  // Writes the answer's rows; `test` 0 begins a new test with `facts`.
  // Returns the answer's test. Throws StoreError.
  std::int64_t Record(std::int64_t test, const TestFacts& facts, const AnswerFacts& answer);

 private:
  std::int64_t MoveList(const TestFacts& facts, const AnswerFacts& answer, bool newTest);
  bool MovePair(std::int64_t list, const AnswerFacts& answer);
  std::int64_t BeginTest(std::int64_t list, const TestFacts& facts, const AnswerFacts& answer);
  void MoveTest(std::int64_t test, const AnswerFacts& answer);
  void InsertAnswer(std::int64_t test, const AnswerFacts& answer);
  void AddToDays(std::int64_t list, const std::string& folder, const AnswerFacts& answer, bool due);

  Store& store_;
  Statement moveList_;
  Statement insertTest_;
  Statement readTest_;
  Statement writeTest_;
  Statement insertAnswer_;
  std::array<Statement, 2> readPair_;  // by Way
  std::array<Statement, 2> writePair_;
  Statement addListDay_;
  Statement addFolderDay_;
};

}  // namespace vocamira::history
