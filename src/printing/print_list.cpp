#include "printing/print_list.h"

#include "shell/menus.h"

namespace vocamira {

Next PrintWordList(App&) {
  return {FileManagementMenu};
}

}  // namespace vocamira
