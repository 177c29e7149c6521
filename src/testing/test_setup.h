#pragma once

#include <string>
#include <vector>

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

// A test list gathered from the pairs of several lists, in place of a list
// loaded from its file: 4 to 200 pairs, each with the NAME.EXT of the list
// it came from, under a name of its own.
struct GatheredPair {
  WordPair pair;
  std::string list;
};
struct GatheredList {
  std::string name;
  std::vector<GatheredPair> pairs;
};

// The test branch opened on a gathered list, in the language already set:
// the answer-checking question (Esc ends the program, as ever), then,
// without the file question, the test-type menu with the list as the
// TestList, each pair's answers counted for its own list; from there the
// test is like any other.
Step OpenTestOn(GatheredList list);

}  // namespace vocamira
