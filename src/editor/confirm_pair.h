#pragma once

#include <string_view>

#include "listformat/word_list.h"
#include "screen/screen.h"

namespace vocamira {

// What the user answered to "O.K. to save?".
enum class Confirmation {
  Save,       // Enter
  TypeAgain,  // N
  Leave,      // Esc
};

// Shows the pair framed with "O.K. to save?" and waits for the answer.
Confirmation ConfirmPair(Screen& screen, const WordPair& pair);

// The two texts one above the other in one double-line outline, centred on a
// common left edge; exposed for its tests.
void DrawPairOutline(Screen& screen, std::string_view english, std::string_view foreign);

// Half of a length, an exact half going to the even neighbour.
int HalfToEven(int length);

}  // namespace vocamira
