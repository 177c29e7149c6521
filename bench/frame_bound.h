#pragma once

// The fewest bytes that could bring an 80x25 terminal (tmux-256color, UTF-8)
// from the last frame shown to the next one: a lower bound for what a
// renderer sends, computed from the changed cells alone.
//
// The terminal starts as curses leaves it before its first frame: all cells
// blank in the terminal's default colours (which no screen cell ever is),
// the cursor visible at the top left, the default colours set.
//
// For a frame, the cells that differ from the terminal's are written in
// reading order. Before each one the cheapest way there is taken: no move
// when the last write left the cursor there (a write in column 80 wraps to
// the next row, as terminals with automatic margins do), the shortest of the
// cursor-movement sequences of the description, or writing the unchanged
// cells in between again when that is shorter. Each change of colours costs
// the shortest SGR sequence for it (one colour alone, or both in one
// sequence). A blank (U+0020, U+00A0) shows only its background: its
// foreground is free, neither set nor changed for it, and a blank that the
// terminal already shows in the same glyph and background is not written.
// Each cell costs the UTF-8 bytes of its glyph. The frame ends
// with the cursor shown at the model's cursor, or hidden. Nothing else is
// counted: not the sequences that enter and leave the full-screen mode, and
// no attribute that a frame does not need.

#include <array>
#include <cstddef>

#include "screen/screen_model.h"

namespace vocamira::bench {

class FrameBound {
 public:
  FrameBound();

  // The bytes of the cheapest update to `model`; the terminal then shows it.
  std::size_t Show(const ScreenModel& model);

 private:
  struct Shown {
    bool known = false;  // false: a blank in the terminal's default colours
    Cell cell;
  };
  // Colours as terminal colour numbers; -1: the terminal's default.
  struct Pen {
    int fg = -1;
    int bg = -1;
  };

  static std::size_t ColorCost(const Pen& from, const Pen& to);
  // The colours to write a cell in, from those set: a blank keeps the
  // foreground.
  static Pen PenFor(const Pen& from, const Cell& cell);
  static bool Alike(const Cell& shown, const Cell& cell);
  std::size_t MoveCost(int toRow, int toColumn) const;
  // Where the next character written lands; -1 when it would scroll.
  int PrintPosition() const;
  void Write(int index, const Cell& cell);

  std::array<Shown, kRows * kColumns> shown_{};
  Pen pen_;
  int row_ = 1;
  int column_ = 1;
  bool wrapPending_ = false;  // column 80 was just written
  bool cursorVisible_ = true;
};

}  // namespace vocamira::bench
