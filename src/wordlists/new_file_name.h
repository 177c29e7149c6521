#pragma once

#include "shell/app.h"

namespace vocamira {

// Asks the name of a new word list and creates it.
Next AskNewFileName(App& app);

}  // namespace vocamira
