#pragma once

#include <string>

#include "screen/screen_model.h"

namespace vocamira::screenshot {

// How the picture shows the colour numbers of the cells.
enum class Display {
  Color,       // the 16-colour PC palette
  Monochrome,  // as the terminal draws a monochrome display: attributes only
};

struct SvgOptions {
  Display display = Display::Color;
  // Read out by screen readers and shown as the picture's tooltip.
  std::string title;
};

// The 80x25 cells as an SVG picture: one 10x20 pixel cell per character, the
// code page 437 glyphs as text in a monospace font, and the line-drawing
// characters as strokes so that frames join without gaps in any font.
std::string RenderSvg(const ScreenModel& model, const SvgOptions& options);

// The colour "#RRGGBB" in which a cell with these colour numbers shows its
// character (foreground) and its background.
struct CellPaint {
  std::string fg;
  std::string bg;
  bool operator==(const CellPaint&) const = default;
};
CellPaint PaintFor(int fg, int bg, Display display);

}  // namespace vocamira::screenshot
