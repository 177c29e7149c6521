#include "editor/entry_screen.h"

#include "shell/menus.h"

namespace vocamira {

Next EntryScreen(App&) { return {FileManagementMenu}; }

}  // namespace vocamira
