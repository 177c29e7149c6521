#pragma once

#include <string>
#include <string_view>

namespace vocamira {

// The full stops that lead from a text printed from `column` to the column
// where the text beside it starts, as the word lists and the results are laid
// out on the screen and on paper; none when the text reaches that column.
inline std::string DotLeader(std::string_view text, int column, int nextColumn) {
  int dots = nextColumn - column - static_cast<int>(text.size());
  return std::string(dots > 0 ? static_cast<std::size_t>(dots) : 0, '.');
}

}  // namespace vocamira
