#include "results/results_menu.h"

#include "testing/test_setup.h"

namespace vocamira {

Next ResultsMenu(App&) {
  return {TestMenu};
}

}  // namespace vocamira
