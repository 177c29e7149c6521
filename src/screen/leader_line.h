#pragma once

#include <string>
#include <string_view>

#include "screen/screen.h"
#include "text/dot_leader.h"

namespace vocamira {

// A pair on the cursor's row as the lists and the missed vocabulary show it:
// `left` from `column`, the dot leader to `rightColumn`, `right`, and the
// line end. A `left` that reaches `rightColumn` pushes `right` along.
inline void PrintLeaderLine(Screen& screen, int column, std::string_view left, int rightColumn,
                            std::string_view right) {
  ScreenModel& model = screen.model();
  model.MoveToColumn(column);
  model.Print(left);
  std::string dots = DotLeader(left, column, rightColumn);
  if (!dots.empty()) model.Print(dots);
  model.PrintLine(right);
}

}  // namespace vocamira
