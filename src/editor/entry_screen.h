#pragma once

#include "app/app.h"

namespace vocamira {

// The screen on which pairs are typed, for the task in FileTask: header,
// Esc hint, the two fields, then the confirmation.
Next EntryScreen(App& app);

// The box, the two prompts and the two fields, without the header; the edit
// task's replacement screen runs it under its own bottom line.
Next EnterPair(App& app);

}  // namespace vocamira
