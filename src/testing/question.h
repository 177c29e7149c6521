#pragma once

#include <array>
#include <string>

namespace vocamira {

// Multiple choice offers four answers.
inline constexpr int kChoiceCount = 4;

// The question being asked, from its drawing to its verdict: one turn of the
// question loop owns it.
struct QuestionState {
  // The pair asked: its index in the TestList, or in the review's missed
  // pairs of the direction.
  int QuestionIndex = 0;
  std::string QuestionText;
  std::string CorrectAnswer;
  std::string GivenAnswer;
  // Multiple choice: the index of the line that holds the right answer, and
  // the texts of the four lines, from the top (the user types 1 to 4).
  int CorrectChoice = 0;
  std::array<std::string, kChoiceCount> Choices;
};

}  // namespace vocamira
