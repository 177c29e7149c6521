#pragma once

#include "shell/app.h"

namespace vocamira {

// Edits a word list pair by pair.
Next EditWordList(App& app);

}  // namespace vocamira
