#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/next.h"
#include "commands/command_line.h"
#include "testing/test_setup.h"

namespace vocamira {

// `vocamira practice [LIST...] [--language LANGUAGE]`: the full-screen
// trainer on the pairs due now (history/due_pairs.h) of the lists LIST of
// the current folder (default: every list of it that has a history), of one
// language: LANGUAGE, or that of the most pairs due. At most 200, the least
// retrievable first, as one test list named "due pairs"; each answer counts
// for the list its pair came from. It opens at the answer-checking
// question and goes on, without the file question, at the test-type menu;
// from there it is the trainer as ever. Nothing is written into the folder.
//
// Before any screen: fewer than 4 pairs due (a test takes 4) is a line on
// standard error that tells how many are due and when the next falls due,
// status 1, the terminal untouched; so is a named list without a history.
// A history that cannot be read is status 3, a usage error 2; else the
// trainer's own status.
extern const CommandRecord kPracticeCommand;

namespace practice_status {
inline constexpr int kNothingToPractise = 1;
inline constexpr int kUsage = 2;
inline constexpr int kNotRead = 3;
}  // namespace practice_status

// What a practice found before any screen: the test list of due pairs and
// its language, or why there is none.
struct PracticeStart {
  int status = 0;                     // 0: `list` is to be tested; else the exit status
  std::vector<std::string> messages;  // why not, each a line without "vocamira practice: "
  int language = 0;                   // 1 to 4, as the language question numbers them
  GatheredList list;
};

// The practice at `now` of the lists `named` (all of them when empty) of
// `folder` in the history at `historyPath`, in `language` (a list
// language's name; empty: the one with the most pairs due).
PracticeStart ChoosePractice(const std::string& historyPath, const std::string& folder,
                             const std::vector<std::string>& named, const std::string& language,
                             std::int64_t now);

// The trainer's first step for a practice: the language set, then the test
// branch opened on the due pairs (OpenTestOn).
Step PracticeOpening(PracticeStart start);

}  // namespace vocamira
