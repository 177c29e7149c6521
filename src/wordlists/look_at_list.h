#pragma once

#include "app/app.h"

namespace vocamira {

// Shows a word list page by page.
Next LookAtList(App& app);

}  // namespace vocamira
