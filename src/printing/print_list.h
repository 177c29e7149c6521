#pragma once

#include "shell/app.h"

namespace vocamira {

// Prints a word list.
Next PrintWordList(App& app);

}  // namespace vocamira
