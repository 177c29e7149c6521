#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vocamira {

inline constexpr int kRows = 25;
inline constexpr int kColumns = 80;
// Printing scrolls only rows 1 to 24; row 25 is outside the text window.
inline constexpr int kScrollRows = 24;

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t fg = 7;
  std::uint8_t bg = 0;
  bool operator==(const Cell&) const = default;
};

// The 25x80 text screen of a PC, counted from 1. Everything the program shows
// is drawn here; a terminal only renders it. Writes outside the cells are
// dropped, so no caller can draw beyond the screen.
class ScreenModel {
 public:
  ScreenModel();

  // Either colour may be left unchanged.
  void SetColors(std::optional<int> fg, std::optional<int> bg);
  int fg() const { return fg_; }
  int bg() const { return bg_; }

  // Blanks in the current colours; cursor to row 1, column 1.
  void Clear();

  void MoveTo(int row, int column);
  void MoveToColumn(int column) { MoveTo(row_, column); }
  void SetCursorVisible(bool visible) { cursorVisible_ = visible; }
  int row() const { return row_; }
  // 81 when the last print filled column 80: the next character wraps.
  int column() const { return column_; }
  bool cursorVisible() const { return cursorVisible_; }

  // Prints from the cursor on; text past column 80 continues on the next row,
  // and running off row 24 scrolls rows 1 to 24 up.
  void Print(std::string_view text);
  void LineEnd();
  void PrintLine(std::string_view text) {
    Print(text);
    LineEnd();
  }
  void PrintBlanks(int count) { Print(std::string(count > 0 ? count : 0, ' ')); }
  // Prints what fits on the cursor's row and drops the rest.
  void PrintClipped(std::string_view text);

  // One cell in the current colours; the cursor does not move.
  void Put(int row, int column, std::uint8_t ch);

  const Cell& At(int row, int column) const;
  // The 80 cells of a row (1 to 25), for a terminal that compares whole rows
  // with the frame it showed last.
  std::span<const Cell, kColumns> RowCells(int row) const { return cells_[row - 1]; }
  // The characters of a row, columns 1 to 80, as code page 437 bytes.
  std::string RowText(int row) const;

 private:
  void ScrollUp();
  void NextRow();

  std::array<std::array<Cell, kColumns>, kRows> cells_;
  int fg_ = 7;
  int bg_ = 0;
  int row_ = 1;
  int column_ = 1;
  bool cursorVisible_ = true;
};

}  // namespace vocamira
