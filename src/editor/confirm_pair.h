#pragma once

#include <string_view>

#include "app/app.h"

namespace vocamira {

// Shows PendingPair framed with "O.K. to save?": Enter stores it (appended to
// the open file, or as the edit's replacement), N types it again, Esc leaves.
Next ConfirmPair(App& app);

// Enter at the confirmation: a new or added-to list gets the record on disk
// before the next pair is typed; the edit task takes the pair as its
// replacement.
Next SavePair(App& app);

// The two texts one above the other in one double-line outline, centred on a
// common left edge; exposed for its tests.
void DrawPairOutline(Screen& screen, std::string_view english, std::string_view foreign);

// Half of a length, an exact half going to the even neighbour.
int HalfToEven(int length);

// Shown instead of storing a pair that a full list has no room for.
Next ListFullScreen(App& app);

}  // namespace vocamira
