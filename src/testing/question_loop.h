#pragma once

#include "app/app.h"

namespace vocamira {

// The questions of the test or of the review in the current Direction, one
// after another: each drawn, asked, judged and recorded, then the prompt that
// leads on, to the next question (in the other direction once this one is
// done), the direction menu or, with both done, the test menu.
Next QuestionCycle(App& app);

// Gathers the pairs missed in the last ordinary test for asking again.
Next PrepareMissedReview(App& app);

}  // namespace vocamira
