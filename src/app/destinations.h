#pragma once

#include "app/next.h"

namespace vocamira {

// A screen that nobody has connected: the table below was not filled in.
[[noreturn]] Next NotConnected(App& app);

// The screens a part hands over to in a part above it or beside it. A part
// may not name a function of a part above it (not even its address), so it
// returns the entry of this table; shell/ fills the table in at start-up
// (ConnectScreens) with the screens where they live. Until then each entry
// is NotConnected, which throws, so a forgotten entry cannot pass for the end
// of the program.
struct Destinations {
  // shell/menus.cpp: the main menu, and the menu of the file-management
  // tasks (every task goes on there when it ends).
  Next mainMenu{NotConnected};
  Next fileManagementMenu{NotConnected};
  // testing/test_setup.cpp: the menu of the test branch (the results go
  // back to it); it skips itself while nothing of the loaded list has been
  // answered.
  Next testMenu{NotConnected};
  // results/results_menu.cpp: shows or prints the results of the last test.
  Next resultsMenu{NotConnected};
};

}  // namespace vocamira
