#pragma once

// What parking the hidden cursor costs where the terminal cannot hide it:
// the fixed walk run in-process, every frame written by the frame writer
// with the machine's description of a terminal (UTF-8 glyphs, the colours
// curses would start it with), once as the program writes it and once with
// the description taken as able to hide the cursor, which is the writer
// without the park.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "walk.h"

namespace vocamira::bench {

struct ParkingCost {
  bool hidesCursor = false;       // the description has civis: nothing is parked
  std::size_t bytes = 0;          // the walk as the program writes it
  std::size_t unparkedBytes = 0;  // the same without the park
};

// nullopt when the machine has no description of that name. The walk runs
// in the current directory.
std::optional<ParkingCost> MeasureParking(const std::string& term, const std::vector<WalkKey>& walk,
                                          long secondsSinceMidnight);

}  // namespace vocamira::bench
