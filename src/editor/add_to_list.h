#pragma once

#include "app/app.h"

namespace vocamira {

// Adds pairs to the end of a word list.
Next AddToWordList(App& app);

}  // namespace vocamira
