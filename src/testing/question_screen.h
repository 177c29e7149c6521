#pragma once

#include "app/shared_state.h"
#include "screen/screen.h"
#include "testing/question.h"

namespace vocamira {

// Sets QuestionText from QuestionIndex (a pair of `list`, or of the review's
// missed pairs), shows the question and obtains GivenAnswer, typed or chosen
// from the Choices. False when the user leaves the question with Esc;
// nothing has been recorded then.
bool AskQuestion(Screen& screen, const LanguageState& language, const TestState& test,
                 const WordList& list, QuestionState& question);

}  // namespace vocamira
