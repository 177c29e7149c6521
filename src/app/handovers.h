#pragma once

#include "app/app.h"

namespace vocamira {

// The screens that one part of the program hands over to in another part
// that lies above it or beside it (the order of the folders is in
// docs/design.md). They are declared here, below every part, so that no
// part includes a part above it; each is defined where it lives.

// shell/menus.cpp: the main menu, and the menu of the file-management tasks
// (every task goes on there when it ends).
Next MainMenu(App& app);
Next FileManagementMenu(App& app);

// editor/entry_screen.cpp: the screen on which pairs are typed, for the task
// in FileTask (a new list goes on there once it is created).
Next EntryScreen(App& app);

// testing/test_setup.cpp: the menu of the test branch (the results go back to
// it); it skips itself while nothing of the loaded list has been answered.
Next TestMenu(App& app);

// results/results_menu.cpp: shows or prints the results of the last test.
Next ResultsMenu(App& app);

}  // namespace vocamira
