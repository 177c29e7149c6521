#pragma once

#include <optional>
#include <string>

#include "app/app.h"

namespace vocamira {

// Draws CorrectChoice, the line (1 to 4) that will hold the right answer.
void DrawCorrectChoice(App& app);

// Fills Choices: CorrectAnswer at CorrectChoice, the other three lines drawn
// from the answer side of the whole TestList until no text is offered twice.
// Ends only when the list has four different answers in this direction, which
// CanAskMultipleChoice checks before any question is asked.
void BuildChoices(App& app);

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
