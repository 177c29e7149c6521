#pragma once

#include "screen/key_code.h"
#include "screen/screen_model.h"

namespace vocamira {

// What the program needs from a terminal. The program draws only on the
// screen model; a terminal renders it and delivers keys.
class Terminal {
 public:
  virtual ~Terminal() = default;

  // Shows the model and blocks until a key comes (keys typed ahead first).
  virtual KeyCode WaitKey(const ScreenModel& model) = 0;
  // A key typed ahead, or an empty KeyCode at once.
  virtual KeyCode PollKey(const ScreenModel& model) = 0;
  // Shows the model at once, for screens that change while the program works.
  virtual void Show(const ScreenModel& model) = 0;
  // Whether the display can show colours.
  virtual bool HasColor() const = 0;
};

}  // namespace vocamira
