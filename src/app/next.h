#pragma once

namespace vocamira {

struct App;

// Every screen is a function that runs to its end and names the screen that
// follows, so a long chain of screens never grows the stack.
struct Next {
  using Screen = Next (*)(App&);
  Screen run = nullptr;

  bool ends() const { return run == nullptr; }
  bool operator==(const Next&) const = default;
};

// The program ends after the current screen.
inline constexpr Next kEndProgram{};

}  // namespace vocamira
