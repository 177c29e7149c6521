#pragma once

#include "app/app.h"

namespace vocamira {

enum class EnterOrEsc { Enter, Esc };

// Reads keys until Enter or Esc comes; every other key is ignored.
EnterOrEsc WaitEnterOrEsc(App& app);

}  // namespace vocamira
