#pragma once

#include "shell/app.h"

namespace vocamira {

// The screen on which pairs are typed, for the task in FileTask: header,
// Esc hint, the two fields, then the confirmation.
Next EntryScreen(App& app);

}  // namespace vocamira
