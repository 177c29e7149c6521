// Reading the printer type from the settings file's bytes.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

#include "printing/printer_settings.h"

namespace vocamira {
namespace {

struct ParseCase {
  std::string bytes;
  std::optional<int> type;
};

TEST(ParsePrinterSettings, TheFirstItemAsARoundedNumber) {
  for (const ParseCase& c : {
           ParseCase{"4\r\n", 4},
           ParseCase{"3", 3},
           ParseCase{"   2\r\n", 2},
           ParseCase{"\t 1\r\n", 1},
           ParseCase{"2,4\r\n", 2},
           ParseCase{"3 \r\n4\r\n", 3},
           ParseCase{"12abc\r\n", 12},
           ParseCase{"+2\r\n", 2},
           // Out of range values are kept as they are.
           ParseCase{"7\r\n", 7},
           ParseCase{"0\r\n", 0},
           ParseCase{"-1\r\n", -1},
           // Rounded to the nearest, halves to the even neighbour.
           ParseCase{"2.6\r\n", 3},
           ParseCase{"2.5\r\n", 2},
           ParseCase{"3.5\r\n", 4},
           ParseCase{".5\r\n", 0},
           ParseCase{"1e1\r\n", 10},
           // An item without a number is 0.
           ParseCase{"laser\r\n", 0},
           ParseCase{"nan\r\n", 0},
           ParseCase{"\r\n4\r\n", 0},
           ParseCase{",4\r\n", 0},
           // No item at all: the setting stays as it was.
           ParseCase{"", std::nullopt},
           ParseCase{"    ", std::nullopt},
       }) {
    EXPECT_EQ(ParsePrinterSettings(c.bytes), c.type) << "bytes: \"" << c.bytes << "\"";
  }
}

// Any number is a printer type, however large; past the range of an int it
// stands at that range's end, which prints as the number itself would.
TEST(ParsePrinterSettings, LargeNumbersKeptOrAtRangeEnd) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  for (const ParseCase& c : {
           ParseCase{"40000\r\n", 40000},
           ParseCase{"-40000\r\n", -40000},
           ParseCase{"32768\r\n", 32768},
           ParseCase{"-32769\r\n", -32769},
           ParseCase{"99999\r\n", 99999},
           ParseCase{"2147483647\r\n", kMax},
           ParseCase{"2147483648\r\n", kMax},
           ParseCase{"-2147483648\r\n", kMin},
           ParseCase{"-2147483649.5\r\n", kMin},
           ParseCase{"1e10\r\n", kMax},
           ParseCase{"1e400\r\n", kMax},
           ParseCase{"-1e400\r\n", kMin},
           ParseCase{"1" + std::string(400, '0') + "\r\n", kMax},
           ParseCase{"-1" + std::string(400, '0') + ".5\r\n", kMin},
           ParseCase{"1e99999999999999999999\r\n", kMax},
           // Too small for a double: 0, not a huge number.
           ParseCase{"1e-400\r\n", 0},
           ParseCase{"-1e-400\r\n", 0},
           ParseCase{"0." + std::string(400, '0') + "1\r\n", 0},
           ParseCase{"1" + std::string(400, '0') + "e-800\r\n", 0},
           ParseCase{"1" + std::string(400, '0') + "e-398\r\n", 100},
       }) {
    EXPECT_EQ(ParsePrinterSettings(c.bytes), c.type) << "bytes: \"" << c.bytes << "\"";
  }
}

}  // namespace
}  // namespace vocamira
