#pragma once

#include "app/app.h"

namespace vocamira {

// The screen on which pairs are typed, for the task in FileTask: header, Esc
// hint, then EnterPair. The parts below reach it as app.to.entryScreen.
Next EntryScreen(App& app);

// The box, the two prompts and the two fields, without the header; the edit
// task's replacement screen shows it under its own bottom line.
Next EnterPair(App& app);

// A text of more than 32 characters throws the pair away; Enter at the
// message starts the pair again on the screen the task began it on.
Next AfterTooLong(App& app);

}  // namespace vocamira
