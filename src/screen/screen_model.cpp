/*
 * Keeps the cells, the cursor and the current colours of the text screen. Printing goes through
 * Put, which stores the current colours with each character, so a later SetColors does not alter
 * what is already drawn. Callers count rows and columns from 1, the array from 0, and the shift is
 * made where cells are accessed.
 */
#include "screen/screen_model.h"

namespace vocamira {
namespace {

bool Inside(int row, int column) {
  return row >= 1 && row <= kRows && column >= 1 && column <= kColumns;
}

}  // namespace

ScreenModel::ScreenModel() {
  // The colour members already hold their defaults here, so the first blanks are 7 on 0.
  Clear();
}

void ScreenModel::SetColors(std::optional<int> fg, std::optional<int> bg) {
  if (fg) fg_ = *fg & 0x0F;
  if (bg) bg_ = *bg & 0x0F;
}

void ScreenModel::Clear() {
  // One row is filled and copied whole into the others: 25 copies where a
  // sanitized build made 2,000 (the screen is cleared at every screen drawn).
  std::array<Cell, kColumns> blankRow;
  blankRow.fill({' ', static_cast<std::uint8_t>(fg_), static_cast<std::uint8_t>(bg_)});
  cells_.fill(blankRow);
  row_ = 1;
  column_ = 1;
}

void ScreenModel::MoveTo(int row, int column) {
  row_ = row < 1 ? 1 : (row > kRows ? kRows : row);
  column_ = column < 1 ? 1 : (column > kColumns ? kColumns : column);
}

void ScreenModel::Put(int row, int column, std::uint8_t ch) {
  if (!Inside(row, column)) return;
  cells_[row - 1][column - 1] =
      Cell{ch, static_cast<std::uint8_t>(fg_), static_cast<std::uint8_t>(bg_)};
}

// Row 25 is not touched, so text there survives scrolling; the freed row 24 takes the current
// colours.
void ScreenModel::ScrollUp() {
  for (int r = 0; r < kScrollRows - 1; ++r) cells_[r] = cells_[r + 1];
  Cell blank{' ', static_cast<std::uint8_t>(fg_), static_cast<std::uint8_t>(bg_)};
  cells_[kScrollRows - 1].fill(blank);
}

void ScreenModel::NextRow() {
  column_ = 1;
  if (row_ < kScrollRows) {
    ++row_;
  } else if (row_ == kScrollRows) {
    ScrollUp();
  }
  // On row 25, outside the text window, the cursor stays on its row.
}

void ScreenModel::Print(std::string_view text) {
  for (char c : text) {
    // Wrapping waits for the next character: 80 characters from column 1 leave the cursor at
    // column 81 of the same row, so a following line end moves down one row, not two.
    if (column_ > kColumns) NextRow();
    Put(row_, column_, static_cast<std::uint8_t>(c));
    ++column_;
  }
}

void ScreenModel::LineEnd() {
  NextRow();
}

void ScreenModel::PrintClipped(std::string_view text) {
  for (char c : text) {
    if (column_ > kColumns) return;
    Put(row_, column_, static_cast<std::uint8_t>(c));
    ++column_;
  }
}

const Cell& ScreenModel::At(int row, int column) const {
  // Static, because the function returns a reference that must outlive the call.
  static const Cell kOutside{};
  if (!Inside(row, column)) return kOutside;
  return cells_[row - 1][column - 1];
}

std::string ScreenModel::RowText(int row) const {
  std::string text;
  for (int c = 1; c <= kColumns; ++c) text += static_cast<char>(At(row, c).ch);
  return text;
}

}  // namespace vocamira
