#pragma once

#include "app/app.h"

namespace vocamira {

// Shows the message screen of a failure's code and names the screen to go on
// with; `resume` is where E at the name clash goes on. A code it does not know
// ends the program at once.
Next ErrorRecovery(App& app, int code, Next resume = kEndProgram);

}  // namespace vocamira
