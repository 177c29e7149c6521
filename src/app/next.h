#pragma once

#include "platform/failure.h"

namespace vocamira {

struct App;

// Every screen is a function that runs to its end and names the screen that
// follows, so a long chain of screens never grows the stack. A screen is only
// ever returned to the screen loop (RunScreens), never called by another
// screen; the helpers that screens call return anything but a Next.
struct Next {
  using ScreenFunction = Next (*)(App&);
  ScreenFunction run = nullptr;

  bool ends() const { return run == nullptr; }
  bool operator==(const Next&) const = default;
};

// The program ends after the current screen.
inline constexpr Next kEndProgram{};

// A failure after which the user may go on (E at the name clash): `resume` is
// the screen that performs the step right after the failed one. The file
// system and the printer know nothing of screens, so only a screen throws it.
struct ResumableFailure : Failure {
  Next resume;
};

[[noreturn]] inline void Fail(int code, Next resume) {
  throw ResumableFailure{{code}, resume};
}

}  // namespace vocamira
