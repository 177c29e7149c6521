#pragma once

#include <functional>
#include <string>

namespace vocamira {

// One judged answer of a test or of the missed-vocabulary review, as the
// question loop hands it to whatever keeps a history. Texts are code page 437,
// as everywhere inside.
struct JudgedAnswer {
  std::string list;      // the tested list's NAME.EXT, as it was chosen
  std::string language;  // "French", ...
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
