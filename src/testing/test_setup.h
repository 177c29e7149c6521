#pragma once

#include "app/handovers.h"

namespace vocamira {

// Opens the test branch: reseeds the random generator and asks how typed
// answers are judged.
Next AnswerCheckingQuestion(App& app);
// TestMenu (app/handovers.h): the menu of the test branch.
// Clears the last test and has a list chosen and loaded.
Next StartTest(App& app);
// Multiple choice or typed answers.
Next TestTypeMenu(App& app);
// Which way to translate; refuses a direction without questions left.
Next DirectionMenu(App& app);

}  // namespace vocamira
