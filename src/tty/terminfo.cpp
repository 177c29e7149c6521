#include "tty/terminfo.h"

#include "tty/wide_curses.h"
// After curses: term.h's many one-word macros stay out of the other files.
#include <term.h>

namespace vocamira {
namespace {

std::string* gCollecting = nullptr;

int CollectChar(int c) {
  gCollecting->push_back(static_cast<char>(c));
  return c;
}

char* Capability(const char* name) {
  char* value = tigetstr(name);
  return value == reinterpret_cast<char*>(-1) ? nullptr : value;
}

// A terminfo string as it is sent, padding resolved by tputs.
void AppendCapability(std::string& out, const char* name) {
  char* value = Capability(name);
  if (value == nullptr) return;
  gCollecting = &out;
  tputs(value, 1, CollectChar);
  gCollecting = nullptr;
}

}  // namespace

std::string TerminalRestoreSequence() {
  std::string sequence;
  for (const char* name : {"sgr0", "op", "cnorm", "rmkx", "rmcup"})
    AppendCapability(sequence, name);
  return sequence;
}

bool CanAddressCursor() {
  return Capability("cup") != nullptr;
}

}  // namespace vocamira
