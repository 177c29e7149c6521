#include "wordlists/look_at_list.h"

#include "shell/menus.h"

namespace vocamira {

Next LookAtList(App&) {
  return {FileManagementMenu};
}

}  // namespace vocamira
