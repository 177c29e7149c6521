#pragma once

#include "app/app.h"

namespace vocamira {

// One question of the test or of the review in the current Direction: draw,
// ask, judge, record, then the prompt that leads on.
Next QuestionCycle(App& app);

// Gathers the pairs missed in the last ordinary test for asking again.
Next PrepareMissedReview(App& app);

}  // namespace vocamira
