#pragma once

#include "shell/app.h"

namespace vocamira {

// Opens the test branch: asks how typed answers are judged.
Next AnswerCheckingQuestion(App& app);
// The menu of the test branch.
Next TestMenu(App& app);

}  // namespace vocamira
