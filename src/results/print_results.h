#pragma once

#include "app/app.h"

namespace vocamira {

// Prints the missed pairs of the last test; then the test menu.
Next PrintTestResults(App& app);

}  // namespace vocamira
