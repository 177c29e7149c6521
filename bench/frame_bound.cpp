/*
 * Prices the step from one frame to the next in bytes, without sending anything. Show goes through
 * the cells in reading order and, for each one that differs, weighs a cursor move against
 * rewriting the cells on the way. Write then carries out the choice on the modelled terminal: its
 * cursor, pending wrap, pen and shown cells. That state lasts between calls, so frames must be
 * passed in the order they are shown.
 */
#include "frame_bound.h"

#include <algorithm>
#include <limits>

#include "text/cp437.h"
#include "tty/cell_style.h"

namespace vocamira::bench {
namespace {

// A quarter of the maximum loses to every real cost, yet leaves room to add to it without wrapping
// round.
constexpr std::size_t kNever = std::numeric_limits<std::size_t>::max() / 4;
// ESC [ ? 25 h and ESC [ ? 25 l.
constexpr std::size_t kShowOrHideCursor = 6;

std::size_t Digits(int n) {
  return n >= 100 ? 3 : (n >= 10 ? 2 : 1);
}

// ESC [ <number> <letter>: the parameterised moves (CUF, CUB, CUU, CUD, HPA, VPA).
std::size_t CsiWith(int n) {
  return 3 + Digits(n);
}

// The sizes are worked out once, on the first call, because Show asks for them for every cell it
// writes.
std::size_t GlyphBytes(std::uint8_t ch) {
  static const auto table = [] {
    std::array<std::size_t, 256> bytes{};
    for (int b = 0; b < 256; ++b) {
      bytes[b] = Utf8Encode(Cp437ToUnicode(static_cast<std::uint8_t>(b))).size();
    }
    return bytes;
  }();
  return table[ch];
}

// Along one row: CUF/CUF1, CUB or backspaces, HPA, or carriage return first.
std::size_t HorizontalCost(int from, int to) {
  if (from == to) return 0;
  // From column 10 to 12, HPA takes 5 bytes, CUF by 2 takes 4, and a carriage return with CUF by
  // 11 takes 6, so the result is 4.
  std::size_t best = CsiWith(to);  // HPA
  if (to > from) {
    int n = to - from;
    best = std::min(best, n == 1 ? std::size_t{3} : CsiWith(n));
  } else {
    int n = from - to;
    best = std::min({best, static_cast<std::size_t>(n), CsiWith(n)});
  }
  if (to == 1) return 1;  // CR
  return std::min(best, 1 + (to - 1 == 1 ? std::size_t{3} : CsiWith(to - 1)));
}

// Along one column: CUD, CUU or reverse index (ESC M), VPA.
std::size_t VerticalCost(int from, int to) {
  if (from == to) return 0;
  std::size_t best = CsiWith(to);  // VPA
  int n = to > from ? to - from : from - to;
  // Reverse index goes up exactly one row: from row 5 to 4 it costs 2 bytes, where VPA and CUU
  // cost 4 each.
  if (to < from && n == 1) best = std::min(best, std::size_t{2});
  return std::min(best, CsiWith(n));
}

// A glyph that draws nothing: the space, and the no-break space.
bool IsBlank(std::uint8_t ch) {
  char32_t shown = Cp437ToUnicode(ch);
  return shown == U' ' || shown == U'\u00A0';
}

struct Sgr {
  std::size_t fgOnly, bgOnly, both;
};

// SGR 30-37/90-97 for the foreground, 40-47/100-107 for the background.
Sgr SgrCost(int bg) {
  // Both foreground ranges have two digits, so only the background matters: background 4 gives 5,
  // 5 and 8 bytes, background 12 gives 5, 6 and 9.
  std::size_t fgDigits = 2;
  std::size_t bgDigits = bg < 8 ? 2 : 3;
  return {3 + fgDigits, 3 + bgDigits, 4 + fgDigits + bgDigits};
}

}  // namespace

FrameBound::FrameBound() = default;

std::size_t FrameBound::ColorCost(const Pen& from, const Pen& to) {
  Sgr sgr = SgrCost(to.bg);
  bool fg = from.fg != to.fg;
  bool bg = from.bg != to.bg;
  if (fg && bg) return std::min(sgr.both, sgr.fgOnly + sgr.bgOnly);
  return (fg ? sgr.fgOnly : 0) + (bg ? sgr.bgOnly : 0);
}

FrameBound::Pen FrameBound::PenFor(const Pen& from, const Cell& cell) {
  CellStyle style = StyleFor(cell.fg, cell.bg, ColorDepth::Sixteen);
  return {IsBlank(cell.ch) ? from.fg : style.fg, style.bg};
}

// Whether a terminal showing `shown` shows `cell` already.
bool FrameBound::Alike(const Cell& shown, const Cell& cell) {
  if (shown == cell) return true;
  return IsBlank(shown.ch) && Cp437ToUnicode(shown.ch) == Cp437ToUnicode(cell.ch) &&
         StyleFor(shown.fg, shown.bg, ColorDepth::Sixteen).bg ==
             StyleFor(cell.fg, cell.bg, ColorDepth::Sixteen).bg;
}

std::size_t FrameBound::MoveCost(int toRow, int toColumn) const {
  // ESC [ H goes home in 3 bytes; any other cell needs ESC [ row ; column H, four fixed bytes and
  // the digits.
  std::size_t best = (toRow == 1 && toColumn == 1) ? 3 : 4 + Digits(toRow) + Digits(toColumn);
  best = std::min(best, VerticalCost(row_, toRow) + HorizontalCost(column_, toColumn));
  // Line feeds: each is a carriage return and line feed on the way out.
  if (toRow > row_) {
    // The column count starts from 1 because of the carriage return: from row 3, column 40 to row
    // 4, column 1 costs a single byte.
    best = std::min(best, static_cast<std::size_t>(toRow - row_) + HorizontalCost(1, toColumn));
  }
  return best;
}

int FrameBound::PrintPosition() const {
  if (!wrapPending_) return (row_ - 1) * kColumns + column_ - 1;
  // With a wrap pending, the next character goes to column 1 of the row below, whose index is row_
  // * kColumns; below the last row there is none.
  return row_ < kRows ? row_ * kColumns : -1;
}

void FrameBound::Write(int index, const Cell& cell) {
  row_ = index / kColumns + 1;
  column_ = index % kColumns + 1;
  // After index 79 the cursor stays in row 1, column 80 with the wrap pending, and PrintPosition
  // gives 80.
  wrapPending_ = column_ == kColumns;
  if (!wrapPending_) ++column_;
  pen_ = PenFor(pen_, cell);
  shown_[index] = {true, cell};
}

std::size_t FrameBound::Show(const ScreenModel& model) {
  std::size_t bytes = 0;
  for (int index = 0; index < kRows * kColumns; ++index) {
    const Cell& cell = model.At(index / kColumns + 1, index % kColumns + 1);
    if (shown_[index].known && Alike(shown_[index].cell, cell)) continue;
    Pen target = PenFor(pen_, cell);
    int at = PrintPosition();
    std::size_t direct = (at == index ? 0 : MoveCost(index / kColumns + 1, index % kColumns + 1)) +
                         ColorCost(pen_, target);
    // Writing the unchanged cells up to this one again instead of moving.
    std::size_t bridge = kNever;
    // Rewriting only leads forwards. The cells from `at` up to this one were all passed earlier in
    // this loop, so they are known and already hold what the frame wants.
    if (at >= 0 && at < index) {
      Pen pen = pen_;
      bridge = 0;
      // The loop stops once the bridge costs more than the move. To skip one ASCII cell in the
      // current colours, the move costs 3 bytes and the bridge 1.
      for (int j = at; j < index && bridge <= direct; ++j) {
        const Cell& between = shown_[j].cell;
        Pen next = PenFor(pen, between);
        bridge += ColorCost(pen, next) + GlyphBytes(between.ch);
        pen = next;
      }
      bridge += ColorCost(pen, PenFor(pen, cell));
    }
    if (bridge < direct) {
      // Replaying the cells through Write leaves pen_ and the cursor as the priced bridge left
      // them; on a tie the move is taken.
      for (int j = at; j < index; ++j) Write(j, shown_[j].cell);
      bytes += bridge;
    } else {
      bytes += direct;
    }
    bytes += GlyphBytes(cell.ch);
    Write(index, cell);
  }
  if (model.cursorVisible()) {
    if (!cursorVisible_) bytes += kShowOrHideCursor;
    int row = std::clamp(model.row(), 1, kRows);
    int column = std::clamp(model.column(), 1, kColumns);
    if (row != row_ || column != column_) {
      bytes += MoveCost(row, column);
      row_ = row;
      column_ = column;
      wrapPending_ = false;
    }
  } else if (cursorVisible_) {
    bytes += kShowOrHideCursor;
  }
  cursorVisible_ = model.cursorVisible();
  return bytes;
}

}  // namespace vocamira::bench
