#pragma once

// A real terminal emulator (libvterm) for tests: bytes in, the cells and the
// cursor it then shows out.

#include <string_view>
#include <vector>

#include "tty/frame_writer.h"

// libvterm's own types, kept out of the tests that use this.
struct VTerm;
struct VTermScreen;

namespace vocamira::test {

// One cell as the emulator shows it: a character (a blank where nothing was
// written) and its look, colours as terminal colour numbers (-1: the
// default). The line-drawing flag of the look stays false: the emulator
// shows line drawing as the character it draws.
struct ShownCell {
  char32_t ch = U' ';
  Look look;
  bool operator==(const ShownCell&) const = default;
};

class EmulatorScreen {
 public:
  // A terminal of `lines` by `columns` with automatic margins and pending
  // wrap; `utf8` as a UTF-8 locale makes it read its input.
  EmulatorScreen(int lines, int columns, bool utf8);
  ~EmulatorScreen();
  EmulatorScreen(const EmulatorScreen&) = delete;
  EmulatorScreen& operator=(const EmulatorScreen&) = delete;

  void Feed(std::string_view bytes);
  // Counted from 0.
  ShownCell At(int row, int column) const;
  int row() const;
  int column() const;
  int lines() const { return lines_; }
  int columns() const { return columns_; }
  // Whether a cell may have changed since the last ClearDamage() (by
  // row * columns + column); all cells at first.
  bool Damaged(int row, int column) const {
    return damage_.cells[static_cast<std::size_t>(row) * columns_ + column] != 0;
  }
  void ClearDamage() { damage_.cells.assign(damage_.cells.size(), 0); }

  // The cells libvterm reports changed, by row * columns + column.
  struct Damage {
    std::vector<char> cells;
    int columns = 0;
  };

 private:
  VTerm* vt_;
  VTermScreen* screen_;
  int lines_;
  int columns_;
  Damage damage_;
};

}  // namespace vocamira::test
