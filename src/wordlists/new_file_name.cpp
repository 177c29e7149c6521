#include "wordlists/new_file_name.h"

#include "shell/menus.h"

namespace vocamira {

Next AskNewFileName(App&) {
  return {FileManagementMenu};
}

}  // namespace vocamira
