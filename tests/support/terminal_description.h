#pragma once

// The machine's terminal descriptions, read by the code the program reads its
// own with, for tests that run the frame writer as the program would.

#include <array>
#include <optional>
#include <string>

#include "tty/cell_style.h"
#include "tty/frame_writer.h"

namespace vocamira::test {

// A terminal as the program meets it: TERM, whether the locale is UTF-8,
// and NO_COLOR.
struct TerminalKind {
  std::string term;
  bool utf8 = true;
  bool noColor = false;
};

// "xterm-mono, no UTF-8", "xterm-color, no UTF-8, NO_COLOR".
std::string NameOf(const TerminalKind& kind);

// What the program makes of a kind: the depth of its colours, its frame
// writer's sequences, what each code page 437 byte is sent as, and what
// curses sends at its start before the first frame (the line-drawing set
// made ready, a clear).
struct DescribedTerminal {
  ColorDepth depth = ColorDepth::Mono;
  TerminalSequences sequences;
  std::array<GlyphBytes, 256> glyphs;
  std::string start;
};

// nullopt when the machine has no description of that name. Leaves the
// description current.
std::optional<DescribedTerminal> Describe(const TerminalKind& kind);

// Makes the description of `term` (described before) the current one: the
// writer makes the sequences it needs as it goes, through curses.
void UseDescription(const std::string& term);

}  // namespace vocamira::test
