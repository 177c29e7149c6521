#include <gtest/gtest.h>

#include <stdexcept>

#include "app/app.h"
#include "screen/scripted_terminal.h"

namespace vocamira {
namespace {

// A screen that hands over upward before the shell has connected the
// destinations must not pass for the end of the program.
TEST(Destinations, UnconnectedOneThrows) {
  ScriptedTerminal terminal;
  App app(terminal, true);
  EXPECT_FALSE(app.to.fileManagementMenu.ends());
  EXPECT_THROW(app.to.fileManagementMenu.run(app), std::logic_error);
}

}  // namespace
}  // namespace vocamira
