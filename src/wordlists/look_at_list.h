#pragma once

#include "shell/app.h"

namespace vocamira {

// Shows a word list page by page.
Next LookAtList(App& app);

}  // namespace vocamira
