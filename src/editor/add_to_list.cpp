#include "editor/add_to_list.h"

#include "shell/menus.h"

namespace vocamira {

Next AddToWordList(App&) {
  return {FileManagementMenu};
}

}  // namespace vocamira
