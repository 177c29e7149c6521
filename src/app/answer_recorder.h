#pragma once

#include <functional>
#include <string>

namespace vocamira {

// One judged answer of a test or of the missed-vocabulary review, as the
// question loop hands it to whatever keeps a history. Texts are code page 437,
// as everywhere inside.
struct JudgedAnswer {
  // The NAME.EXT of the list the pair is of: the tested list as it was
  // chosen, or, in a test of pairs gathered from several lists, the pair's
  // own list.
  std::string list;
  std::string language;  // "French", ...
  // The questions the test (or the review) has for that list in each
  // direction: its pairs (in a gathered test, those of that list), or the
  // review's missed questions of it.
  int pairs = 0;
  // The test is of pairs gathered from several lists.
  bool gathered = false;
  bool multipleChoice = false;
  bool exactChecking = false;
  bool toForeign = false;  // English to the foreign language
  std::string english;
  std::string foreign;
  std::string given;
  bool right = false;
  bool review = false;
  // The first answer since the test (or this review of it) began.
  bool firstOfTest = false;
};

// Takes each judged answer the moment it is judged. It must never disturb the
// test: it throws nothing, and a history that cannot be written is its own
// business (it says so once the terminal is given back). Empty: nothing is
// kept, as in the scenario tests unless one sets it.
using AnswerRecorder = std::function<void(const JudgedAnswer&)>;

}  // namespace vocamira
