#pragma once

#include "app/app.h"
#include "platform/failure.h"

namespace vocamira {

// Shows the message screen of a failure and names the screen to go on with.
// A code it does not know ends the program at once.
Next ErrorRecovery(App& app, const Failure& failure);

}  // namespace vocamira
