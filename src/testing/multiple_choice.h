#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "app/random.h"
#include "app/shared_state.h"
#include "screen/screen.h"
#include "testing/question.h"

namespace vocamira {

// Draws the index of the line that will hold the right answer.
int DrawCorrectChoice(Random& random);

// The choices of the four lines: `correctAnswer` at `correctChoice`, the
// other three drawn from the answer side of the whole `list` in `direction`
// until no text is offered twice. Ends only when the list has four different
// answers in this direction, which CanAskMultipleChoice checks before any
// question is asked.
std::array<std::string, kChoiceCount> BuildChoices(const WordList& list, DirectionKind direction,
                                                   Random& random, int correctChoice,
                                                   std::string_view correctAnswer);

// Whether the answer side of the list in `direction` holds at least four
// different texts, the least that four different choices need.
bool CanAskMultipleChoice(const WordList& list, DirectionKind direction);

// The four numbered lines on the question screen.
void ShowChoiceList(Screen& screen, const QuestionState& question);

// Reads the digit of the chosen line and sets GivenAnswer to its text; false
// when the user leaves the question with Esc.
bool ReadChoice(Screen& screen, QuestionState& question);

// Tells the user that multiple choice cannot be asked on this list in
// `direction` (in neither direction when none is given) and waits for Esc.
void ShowTooFewAnswersScreen(Screen& screen, const std::string& languageName,
                             std::optional<DirectionKind> direction);

}  // namespace vocamira
