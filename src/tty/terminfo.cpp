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
  // (char*)-1 is curses' own answer for a capability that is not a string.
  // NOLINTNEXTLINE(performance-no-int-to-ptr)
  return value == reinterpret_cast<char*>(-1) ? nullptr : value;
}

// A terminfo string as it is sent, padding resolved by tputs.
void AppendResolved(std::string& out, const char* value) {
  if (value == nullptr) return;
  gCollecting = &out;
  tputs(value, 1, CollectChar);
  gCollecting = nullptr;
}

void AppendCapability(std::string& out, const char* name) {
  AppendResolved(out, Capability(name));
}

std::string Sequence(const char* name) {
  std::string out;
  AppendCapability(out, name);
  return out;
}

template <typename... Args>
std::string WithParameters(const char* value, Args... args) {
  std::string out;
  if (value != nullptr) AppendResolved(out, tiparm(value, args...));
  return out;
}

// setf and setb number the colours as the PC does (blue first), setaf and
// setab as ANSI (red first); the look's numbers are ANSI ones.
constexpr int kAnsiToPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};

std::string ColorSequence(const char* ansi, const char* pc, int color) {
  if (const char* value = Capability(ansi)) return WithParameters(value, color);
  if (const char* value = Capability(pc)) {
    return WithParameters(value, color < 8 ? kAnsiToPc[color] : 8 + kAnsiToPc[color - 8]);
  }
  return "";
}

}  // namespace

std::string TerminalRestoreSequence() {
  std::string sequence;
  // rmacs first: on some descriptions sgr0 keeps the line-drawing set.
  for (const char* name : {"rmacs", "sgr0", "op", "cnorm", "rmkx", "rmcup"})
    AppendCapability(sequence, name);
  return sequence;
}

bool CanAddressCursor() {
  return Capability("cup") != nullptr;
}

TerminalSequences CurrentTerminalSequences(int colors) {
  TerminalSequences sequences;
  const char* cup = Capability("cup");
  sequences.moveTo = [cup](int row, int column) { return WithParameters(cup, row, column); };
  if (const char* hpa = Capability("hpa")) {
    sequences.moveToColumn = [hpa](int column) { return WithParameters(hpa, column); };
  }
  const char* cuf = Capability("cuf");
  std::string cuf1 = Sequence("cuf1");
  if (cuf != nullptr || !cuf1.empty()) {
    sequences.moveRight = [cuf, cuf1](int count) {
      return count == 1 && !cuf1.empty() ? cuf1 : WithParameters(cuf, count);
    };
  }
  const char* cub = Capability("cub");
  std::string cub1 = Sequence("cub1");
  if (cub != nullptr || !cub1.empty()) {
    sequences.moveLeft = [cub, cub1](int count) {
      return count == 1 && !cub1.empty() ? cub1 : WithParameters(cub, count);
    };
  }
  std::string sgr0 = Sequence("sgr0");
  sequences.resetLook = sgr0 + Sequence("op");
  sequences.clearScreen = Sequence("clear");
  if (colors > 0) {
    sequences.foreground = [](int color) { return ColorSequence("setaf", "setf", color); };
    sequences.background = [](int color) { return ColorSequence("setab", "setb", color); };
  }
  sequences.bold = Sequence("bold");
  sequences.reverse = Sequence("rev");
  sequences.enterLineDrawing = Sequence("smacs");
  sequences.exitLineDrawing = Sequence("rmacs");
  // xterm's and tmux's sgr0 hold their rmacs; xterm-mono's, xterm-color's
  // and xterm-r6's do not.
  sequences.resetEndsLineDrawing = sequences.exitLineDrawing.empty() ||
                                   sgr0.find(sequences.exitLineDrawing) != std::string::npos;
  sequences.insertBlank = Sequence("ich1");
  if (const char* ich = Capability("ich"); sequences.insertBlank.empty() && ich != nullptr) {
    sequences.insertBlank = WithParameters(ich, 1);
  }
  sequences.autoMargins = tigetflag("am") > 0;
  sequences.wrapPending = tigetflag("xenl") > 0;
  // Without an alternate screen the shell gets the screen as it is left.
  sequences.resetAfterFrame = Capability("rmcup") == nullptr;
  // As curs_set(0) finds it: without civis the cursor stays in sight.
  sequences.hidesCursor = Capability("civis") != nullptr;
  return sequences;
}

}  // namespace vocamira
