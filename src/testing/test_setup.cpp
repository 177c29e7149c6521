#include "testing/test_setup.h"

#include "shell/menus.h"

namespace vocamira {

Next AnswerCheckingQuestion(App&) {
  return {MainMenu};
}
Next TestMenu(App&) {
  return {MainMenu};
}

}  // namespace vocamira
