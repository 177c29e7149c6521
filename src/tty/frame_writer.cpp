#include "tty/frame_writer.h"

#include <algorithm>
#include <cstring>

namespace vocamira {
namespace {

// No screen cell has these colours (the model keeps 0 to 15): a cell that a
// repaint has cleared to the terminal's default colours.
constexpr Cell kCleared{' ', 0xFF, 0xFF};

// Unchanged cells worth writing again instead of moving over them.
constexpr int kBridgeCells = 4;

// Rows are compared as bytes: a cell has no padding that could differ.
static_assert(sizeof(Cell) == 3);

// What shows of a blank: its background, or in reverse video the foreground
// and bold, which fill the cell; its glyph colour shows nowhere.
bool ShowsAlike(const Look& a, const Look& b) {
  if (a.reverse != b.reverse) return false;
  return a.reverse ? a.fg == b.fg && a.bold == b.bold : a.bg == b.bg;
}

// A blank's look with the parts that do not show taken from `from`.
Look WithHiddenPartsOf(Look look, const Look& from) {
  if (look.reverse) {
    look.bg = from.bg;
  } else {
    look.fg = from.fg;
    look.bold = from.bold;
  }
  return look;
}

// The space, and the no-break space as UTF-8 sends it. Only bytes that
// could mean nothing else: a single byte 0xA0 is a box line in some
// character sets.
bool DrawsNothing(const GlyphBytes& glyph) {
  return !glyph.lineDrawing && (glyph.bytes == " " || glyph.bytes == "\xC2\xA0");
}

// A parameterised sequence, made once.
template <typename Make>
const std::string& Cached(std::vector<std::string>& cache, std::size_t index, Make make) {
  static const std::string kNone;
  if (index >= cache.size()) return kNone;
  if (cache[index].empty()) cache[index] = make();
  return cache[index];
}

}  // namespace

FrameWriter::FrameWriter(TerminalSequences sequences, const LookOf& lookOf,
                         std::array<GlyphBytes, 256> glyphs)
    : sequences_(std::move(sequences)), glyphs_(std::move(glyphs)) {
  for (int byte = 0; byte < 256; ++byte) blank_[byte] = DrawsNothing(glyphs_[byte]);
  for (int colors = 0; colors < 256; ++colors) {
    looks_[colors] = lookOf(
        Cell{' ', static_cast<std::uint8_t>(colors >> 4), static_cast<std::uint8_t>(colors & 15)});
  }
  Place(kRows, kColumns, 0, 0);
}

void FrameWriter::Place(int lines, int columns, int top, int left, bool cleared) {
  lines_ = lines;
  columns_ = columns;
  top_ = top;
  left_ = left;
  known_ = false;
  moveToCache_.clear();
  columnCache_.assign(columns, {});
  rightCache_.assign(columns, {});
  leftCache_.assign(columns, {});
  if (cleared) Cleared();
}

void FrameWriter::Write(const ScreenModel& model, std::string& out) {
  if (!known_) Repaint(out);
  for (int row = 1; row <= kRows; ++row) {
    const Cell* now = model.RowCells(row).data();
    Cell* before = &shown_[static_cast<std::size_t>(row - 1) * kColumns];
    if (std::memcmp(now, before, kColumns * sizeof(Cell)) == 0) continue;
    for (int column = 0; column < kColumns; ++column) {
      if (now[column] == before[column]) continue;
      if (SameOnScreen(now[column], before[column])) {
        before[column] = now[column];
        continue;
      }
      Put((row - 1) * kColumns + column, now[column], out);
    }
  }
  if (model.cursorVisible()) {
    // Column 81 means the last print filled the row; the cursor waits at its end.
    PlaceCursor(top_ + std::clamp(model.row(), 1, kRows) - 1,
                left_ + std::clamp(model.column(), 1, kColumns) - 1, out);
  } else if (!sequences_.hidesCursor) {
    PlaceCursor(top_ + kRows - 1, left_ + kColumns - 1, out);
  }
  if (sequences_.resetAfterFrame && !(look_ == Look{})) {
    out += sequences_.resetLook;
    if (look_.lineDrawing && !sequences_.resetEndsLineDrawing) out += sequences_.exitLineDrawing;
    look_ = Look{};
  }
}

void FrameWriter::WriteMessage(int row, int column, std::string_view text, std::string& out) {
  ResetAll(out);
  out += sequences_.clearScreen;
  out += sequences_.moveTo(row, column);
  out += text;
  known_ = false;
  cursorKnown_ = false;
}

void FrameWriter::HandBack(int row, int column, std::string& out) {
  ResetAll(out);
  out += sequences_.moveTo(row, column);
  known_ = false;
  cursorKnown_ = false;
}

void FrameWriter::Repaint(std::string& out) {
  ResetAll(out);
  out += sequences_.clearScreen;
  Cleared();
}

// The default look whatever was set before: a repaint follows anything that
// may have written to the terminal, and curses takes over from a hand-back.
void FrameWriter::ResetAll(std::string& out) {
  out += sequences_.resetLook;
  if (!sequences_.resetEndsLineDrawing) out += sequences_.exitLineDrawing;
}

void FrameWriter::Cleared() {
  look_ = Look{};
  lookKnown_ = true;
  cursorKnown_ = true;
  row_ = column_ = 0;
  pendingWrap_ = false;
  shown_.fill(kCleared);
  known_ = true;
}

const std::string& FrameWriter::Move(int row, int column) {
  std::string& absolute = moveToCache_[row * columns_ + column];
  if (absolute.empty()) absolute = sequences_.moveTo(row, column);
  const std::string* best = &absolute;
  if (!cursorKnown_ || pendingWrap_ || row != row_) return *best;
  auto consider = [&best](const std::string& candidate) {
    if (!candidate.empty() && candidate.size() < best->size()) best = &candidate;
  };
  if (sequences_.moveToColumn) {
    consider(Cached(columnCache_, column, [&] { return sequences_.moveToColumn(column); }));
  }
  if (column > column_ && sequences_.moveRight) {
    int count = column - column_;
    consider(Cached(rightCache_, count, [&] { return sequences_.moveRight(count); }));
  }
  if (column < column_ && sequences_.moveLeft) {
    int count = column_ - column;
    consider(Cached(leftCache_, count, [&] { return sequences_.moveLeft(count); }));
  }
  return *best;
}

void FrameWriter::MoveTo(int row, int column, const std::string& move, std::string& out) {
  out += move;
  row_ = row;
  column_ = column;
  cursorKnown_ = true;
  pendingWrap_ = false;
}

// The cursor at (row, column) at the end of a frame; a wrap still pending
// could be taken by the terminal as standing on the next row.
void FrameWriter::PlaceCursor(int row, int column, std::string& out) {
  if (!cursorKnown_ || pendingWrap_ || row != row_ || column != column_) {
    MoveTo(row, column, Move(row, column), out);
  }
}

// Writes the unchanged cells from the cursor up to (row, column) when the
// cursor is on that row, the cells are shorter than `move` and they need no
// change of look. A change on another row is always reached by a move: the
// cells written here never leave the cursor's row.
bool FrameWriter::Bridge(int row, int column, const std::string& move, std::string& out) {
  if (!cursorKnown_ || pendingWrap_ || !lookKnown_ || row != row_ || column <= column_ ||
      column - column_ > kBridgeCells || column_ < left_ || row_ < top_ || row_ >= top_ + kRows) {
    return false;
  }
  int start = (row_ - top_) * kColumns + (column_ - left_);
  std::string cells;
  for (int index = start; index < start + (column - column_); ++index) {
    const Cell& cell = shown_[index];
    if (!(LookToSet(cell) == look_)) return false;
    cells += glyphs_[cell.ch].bytes;
  }
  if (cells.size() >= move.size()) return false;
  out += cells;
  column_ = column;
  return true;
}

// Whether going from one look to the other takes the reset.
bool FrameWriter::NeedsReset(const Look& from, const Look& to) const {
  return (from.bold && !to.bold) || (from.reverse && !to.reverse) ||
         (from.lineDrawing && !to.lineDrawing && sequences_.exitLineDrawing.empty()) ||
         (to.fg < 0 && from.fg >= 0) || (to.bg < 0 && from.bg >= 0);
}

// The look the model means for a cell, line drawing included; a cell the
// repaint cleared has the default look.
Look FrameWriter::WantedLook(const Cell& cell) const {
  if (cell == kCleared) return Look{};
  Look look = LookAt(cell);
  look.lineDrawing = glyphs_[cell.ch].lineDrawing;
  return look;
}

// The look to write a cell in: the one it wants, or for a blank the look in
// force with only what shows of the blank changed. Where that still takes
// the reset, the parts that do not show stay as the reset leaves them.
Look FrameWriter::LookToSet(const Cell& cell) const {
  Look wanted = WantedLook(cell);
  if (!blank_[cell.ch]) return wanted;
  Look kept = WithHiddenPartsOf(wanted, look_);
  if (lookKnown_ && !NeedsReset(look_, kept)) return kept;
  return WithHiddenPartsOf(wanted, Look{});
}

// Whether the terminal, showing `shown`, already shows `cell`: the same
// cell, or a blank of the same glyph whose visible part is alike.
bool FrameWriter::SameOnScreen(const Cell& cell, const Cell& shown) const {
  if (cell == shown) return true;
  return blank_[cell.ch] && blank_[shown.ch] && glyphs_[cell.ch].bytes == glyphs_[shown.ch].bytes &&
         ShowsAlike(WantedLook(cell), WantedLook(shown));
}

void FrameWriter::SetLook(const Look& look, std::string& out) {
  if (lookKnown_ && look == look_) return;
  if (!lookKnown_ || NeedsReset(look_, look)) {
    // Where the reset keeps the line-drawing set, the set stays as it was.
    bool lineDrawing = !sequences_.resetEndsLineDrawing && lookKnown_ && look_.lineDrawing;
    if (lookKnown_) {
      out += sequences_.resetLook;
    } else {
      ResetAll(out);
    }
    look_ = Look{};
    look_.lineDrawing = lineDrawing;
  }
  if (look.lineDrawing != look_.lineDrawing) {
    out += look.lineDrawing ? sequences_.enterLineDrawing : sequences_.exitLineDrawing;
  }
  if (look.bold && !look_.bold) out += sequences_.bold;
  if (look.reverse && !look_.reverse) out += sequences_.reverse;
  if (look.fg >= 0 && look.fg != look_.fg) {
    std::string& made = foregrounds_[look.fg & 15];
    if (made.empty() && sequences_.foreground) made = sequences_.foreground(look.fg);
    out += made;
  }
  if (look.bg >= 0 && look.bg != look_.bg) {
    std::string& made = backgrounds_[look.bg & 15];
    if (made.empty() && sequences_.background) made = sequences_.background(look.bg);
    out += made;
  }
  look_ = look;
  lookKnown_ = true;
}

void FrameWriter::Put(int index, const Cell& cell, std::string& out) {
  int row = top_ + index / kColumns;
  int column = left_ + index % kColumns;
  bool lastColumn = column == columns_ - 1;
  shown_[index] = cell;
  // A write there would scroll the whole screen.
  if (lastColumn && row == lines_ - 1 && sequences_.autoMargins && !sequences_.wrapPending) {
    PutCorner(index, cell, out);
    return;
  }

  bool there = cursorKnown_ &&
               (pendingWrap_ ? row == row_ + 1 && column == 0 : row == row_ && column == column_);
  if (!there) {
    const std::string& move = Move(row, column);
    if (!Bridge(row, column, move, out)) MoveTo(row, column, move, out);
  }
  PutGlyph(cell, out);

  row_ = row;
  column_ = column + 1;
  pendingWrap_ = false;
  if (lastColumn) {
    if (!sequences_.autoMargins) {
      column_ = column;
    } else if (sequences_.wrapPending) {
      column_ = column;
      pendingWrap_ = true;
    } else {
      row_ = row + 1;
      column_ = 0;
    }
  }
}

void FrameWriter::PutGlyph(const Cell& cell, std::string& out) {
  SetLook(LookToSet(cell), out);
  out += glyphs_[cell.ch].bytes;
}

// The bottom right cell of a terminal that wraps at once: written one
// column to the left and pushed into its place by a blank inserted before
// it, which the cell on its left then fills again. Without an insert (or a
// cell on its left in the screen) the cell is left as it was.
void FrameWriter::PutCorner(int index, const Cell& cell, std::string& out) {
  int row = top_ + index / kColumns;
  int column = left_ + index % kColumns;
  if (sequences_.insertBlank.empty() || index % kColumns == 0) return;
  MoveTo(row, column - 1, Move(row, column - 1), out);
  PutGlyph(cell, out);
  column_ = column;
  MoveTo(row, column - 1, Move(row, column - 1), out);
  out += sequences_.insertBlank;
  PutGlyph(shown_[index - 1], out);
  column_ = column;
}

}  // namespace vocamira
