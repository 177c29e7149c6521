#pragma once

#include <cstdint>

#include "screen/screen_model.h"
#include "tty/frame_writer.h"

namespace vocamira {

enum class ColorDepth {
  Mono,     // attributes only, as on a monochrome adapter
  Eight,    // bright colours as bold, bright backgrounds dimmed
  Sixteen,  // the whole PC palette
};

// How one cell of the PC palette is drawn with curses colours (0-15, in
// curses' numbering) and attributes; the colours mean nothing in Mono.
struct CellStyle {
  int fg = 0;
  int bg = 0;
  bool bold = false;
  bool reverse = false;
  bool operator==(const CellStyle&) const = default;
};

CellStyle StyleFor(std::uint8_t pcFg, std::uint8_t pcBg, ColorDepth depth);

// The look the frame writer gives a cell at that depth: its style, with no
// colours at all on a monochrome display.
Look LookFor(const Cell& cell, ColorDepth depth);

// The depth a terminal with `colors` colours gets; `noColor` is the user's
// wish for no colours (the NO_COLOR convention).
ColorDepth DepthFor(bool hasColors, int colors, bool noColor);

// A plain ASCII stand-in for a code page 437 byte, for terminals that can
// show neither Unicode nor the glyph in their own character set.
char AsciiFallback(std::uint8_t byte);

}  // namespace vocamira
