#pragma once

#include "app/handovers.h"

namespace vocamira {

// The first screen after start-up.
Next TitleScreen(App& app);
// Asks the language, then shows the main menu.
Next LanguageThenMainMenu(App& app);
// MainMenu and FileManagementMenu: app/handovers.h.

}  // namespace vocamira
