#pragma once

#include "shell/app.h"

namespace vocamira {

// Shows or prints the results of the last test.
Next ResultsMenu(App& app);

}  // namespace vocamira
