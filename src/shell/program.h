#pragma once

#include "app/app.h"

namespace vocamira {

// Fills in the screens that the parts below hand over to (app.to).
void ConnectScreens(App& app);

// Runs screens from `first` until one ends the program. Failures thrown by a
// screen go to the error recovery, which names the screen to go on with.
void RunScreens(App& app, Step first);

// Start-up: the unfinished saves, the printer settings, then the screens
// from `first` (the title screen, as the program starts) and everything
// after. Returns the exit status.
int RunProgram(App& app, Step first);
int RunProgram(App& app);

}  // namespace vocamira
