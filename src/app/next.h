#pragma once

#include <functional>
#include <utility>

#include "platform/failure.h"

namespace vocamira {

struct App;

// Every screen is a function that runs to its end and names the screen that
// follows, so a long chain of screens never grows the stack. A screen is only
// ever returned to the screen loop (RunScreens), never called by another
// screen; the helpers that screens call return anything but a Next. A task
// that loops (the questions of a test, the pairs of an edit) is one screen
// with a loop inside: only the moves between menus and tasks go through Next.
struct Next {
  using ScreenFunction = Next (*)(App&);
  ScreenFunction run = nullptr;

  bool ends() const { return run == nullptr; }
  bool operator==(const Next&) const = default;
  // A screen is a Step (below) as well; the end of the program runs nothing.
  Next operator()(App& app) const { return run != nullptr ? run(app) : Next{}; }
};

// The program ends after the current screen.
inline constexpr Next kEndProgram{};

// What the screen loop runs next: a screen, or the step a task goes on with
// after a failure, which holds what the task held (the name of the list it
// was making).
using Step = std::function<Next(App&)>;

// A failure after which the user may go on (E at the name clash): `resume`
// performs the step right after the failed one. The file system and the
// printer know nothing of screens, so only a screen throws it.
struct ResumableFailure : Failure {
  Step resume;
};

[[noreturn]] inline void Fail(int code, Step resume) {
  throw ResumableFailure{{code}, std::move(resume)};
}

}  // namespace vocamira
