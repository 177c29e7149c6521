// Names and arguments as messages repeat them on a terminal.
#include <gtest/gtest.h>

#include <string>

#include "text/shown_argument.h"

namespace vocamira {
namespace {

TEST(ShownArgument, ControlCharactersAsQuestionMarks) {
  const std::pair<std::string, std::string> cases[] = {
      {"food.csv", "food.csv"},
      {"Französisch 猫.csv", "Französisch 猫.csv"},
      // C0 controls, DEL: ESC sequences, OSC titles, BEL, line ends.
      {"\x1b[2Jx", "?[2Jx"},
      {"\x1b]0;owned\x07", "?]0;owned?"},
      {"a\nb\tc\rd\x7f", "a?b?c?d?"},
      {std::string("nul\0x", 5), "nul?x"},
      // C1 controls as UTF-8 (U+009B is the one-character CSI) ...
      {"\xC2\x9B"
       "2J\xC2\x85",
       "?2J?"},
      // ... and the bytes of no valid UTF-8, a lone 0x9B among them.
      {"\x9B"
       "2J",
       "?2J"},
      {"caf\xE9", "caf?"},
      {"\xE2\x82", "??"},
  };
  for (const auto& [argument, shown] : cases)
    EXPECT_EQ(ShownArgument(argument), shown) << ::testing::PrintToString(argument);
}

}  // namespace
}  // namespace vocamira
