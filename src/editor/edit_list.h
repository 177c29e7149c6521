#pragma once

#include "app/app.h"

namespace vocamira {

// Edits a word list pair by pair: the file question, the loading, then each
// pair kept, deleted or changed; at the end, or at F, the edited list is
// written back over the file it was read from.
Next EditWordList(App& app);

}  // namespace vocamira
