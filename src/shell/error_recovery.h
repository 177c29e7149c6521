#pragma once

#include "shell/app.h"
#include "shell/failure.h"

namespace vocamira {

// Shows the message screen of a failure and names the screen to go on with.
// A code it does not know ends the program at once.
Next ErrorRecovery(App& app, const Failure& failure);

}  // namespace vocamira
