#pragma once

#include "app/app.h"

namespace vocamira {

// The pages of missed pairs under the score line, 15 to a page; back to the
// ResultsMenu.
Next ShowMissedVocabulary(App& app);

}  // namespace vocamira
