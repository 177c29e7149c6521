#pragma once

#include "app/app.h"

namespace vocamira {

// Opens the test branch: reseeds the random generator and asks how typed
// answers are judged.
Next AnswerCheckingQuestion(App& app);
// The menu of the test branch (the results reach it as app.to.testMenu); it
// skips itself while nothing of the loaded list has been answered.
Next TestMenu(App& app);
// Clears the last test and has a list chosen and loaded.
Next StartTest(App& app);
// Multiple choice or typed answers.
Next TestTypeMenu(App& app);
// Which way to translate; refuses a direction without questions left.
Next DirectionMenu(App& app);

}  // namespace vocamira
