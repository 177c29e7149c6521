#pragma once

#include "app/app.h"

namespace vocamira {

// The first screen after start-up.
Next TitleScreen(App& app);
// Asks the language, then shows the main menu.
Next LanguageThenMainMenu(App& app);
Next MainMenu(App& app);
Next FileManagementMenu(App& app);

}  // namespace vocamira
