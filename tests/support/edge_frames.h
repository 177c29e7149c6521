#pragma once

// Frames chosen to reach the frame writer's edges: changes only in column 80,
// on the last row, in the last cell; changes a few columns apart across a
// row end; runs of blanks in other colours; bold, reverse and line drawing
// switching on and off (bright foregrounds, light backgrounds, box
// characters); cleared screens; the cursor shown and hidden, at a row's end.

#include <functional>

#include "screen/screen_model.h"

namespace vocamira::test {

class EdgeFrames {
 public:
  // A number from 0 to bound - 1: a seeded generator, or a fuzzer's bytes.
  using Choose = std::function<int(int bound)>;
  explicit EdgeFrames(Choose choose) : choose_(std::move(choose)) {}

  // Changes the model as a frame of the program might: one to four edges.
  void Next(ScreenModel& model);

 private:
  int Pick(int bound) { return choose_(bound); }
  int Between(int low, int high) { return low + Pick(high - low + 1); }
  void Colors(ScreenModel& model);
  std::uint8_t Char();
  void Edge(ScreenModel& model);

  Choose choose_;
};

}  // namespace vocamira::test
