#pragma once

#include "app/app.h"

namespace vocamira {

// Sets QuestionText from QuestionIndex, shows the question and obtains
// GivenAnswer, typed or chosen from the Choices. False when the user leaves
// the question with Esc; nothing has been recorded then.
bool AskQuestion(App& app);

}  // namespace vocamira
