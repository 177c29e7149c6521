#include "editor/edit_list.h"

#include "shell/menus.h"

namespace vocamira {

Next EditWordList(App&) {
  return {FileManagementMenu};
}

}  // namespace vocamira
