// Reading the printer type from the settings file's bytes.
#include <gtest/gtest.h>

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
           // No item at all, or no printer type: the setting stays as it was.
           ParseCase{"", std::nullopt},
           ParseCase{"    ", std::nullopt},
           ParseCase{"99999\r\n", std::nullopt},
           ParseCase{"1e400\r\n", std::nullopt},
       }) {
    EXPECT_EQ(ParsePrinterSettings(c.bytes), c.type) << "bytes: \"" << c.bytes << "\"";
  }
}

}  // namespace
}  // namespace vocamira
