#pragma once

#include "app/app.h"

namespace vocamira {

// The first screen after start-up.
Next TitleScreen(App& app);
// Asks the language, then shows the main menu.
Next LanguageThenMainMenu(App& app);
// The main menu, and the menu of the file-management tasks (every task goes
// on there when it ends); the parts below reach them through app.to.
Next MainMenu(App& app);
Next FileManagementMenu(App& app);

}  // namespace vocamira
