/*
 * Wraps a libvterm terminal so that bytes fed in can be read back as cells, a cursor position and
 * marks on changed cells. Feed() hands the bytes over and flushes the pending damage, which
 * reaches OnDamage() and is marked in damage_. The marks add up until ClearDamage().
 */
#include "emulator_screen.h"

#include <vterm.h>

#include <stdexcept>

namespace vocamira::test {
namespace {

int ColorNumber(const VTermColor& color, bool foreground) {
  // Tested first, because a default colour also carries a palette or RGB value and must not pass
  // for that colour.
  if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&color) : VTERM_COLOR_IS_DEFAULT_BG(&color)) {
    return -1;
  }
  // A colour that is neither default nor one of the palette's never comes
  // from the sequences the writer sends; -2 shows it as a difference.
  return VTERM_COLOR_IS_INDEXED(&color) ? color.indexed.idx : -2;
}

int OnDamage(VTermRect rect, void* user) {
  auto& damage = *static_cast<EmulatorScreen::Damage*>(user);
  // The rectangle's ends are exclusive.
  for (int row = rect.start_row; row < rect.end_row; ++row) {
    for (int column = rect.start_col; column < rect.end_col; ++column) {
      damage.cells[static_cast<std::size_t>(row) * damage.columns + column] = 1;
    }
  }
  return 1;
}

}  // namespace

EmulatorScreen::EmulatorScreen(int lines, int columns, bool utf8)
    : vt_(vterm_new(lines, columns)),
      lines_(lines),
      columns_(columns),
      damage_{std::vector<char>(static_cast<std::size_t>(lines) * columns, 1), columns} {
  if (vt_ == nullptr) throw std::runtime_error("libvterm cannot make a terminal");
  // Set before the reset below, which picks the character encoding by this mode.
  vterm_set_utf8(vt_, utf8 ? 1 : 0);
  screen_ = vterm_obtain_screen(vt_);
  static const VTermScreenCallbacks kCallbacks = [] {
    VTermScreenCallbacks callbacks{};
    callbacks.damage = OnDamage;
    return callbacks;
  }();
  // libvterm keeps both pointers, so the table is static and damage_ must stay where it is.
  vterm_screen_set_callbacks(screen_, &kCallbacks, &damage_);
  vterm_screen_reset(screen_, 1);
}

EmulatorScreen::~EmulatorScreen() {
  // This frees screen_ too, which belongs to the terminal.
  vterm_free(vt_);
}

void EmulatorScreen::Feed(std::string_view bytes) {
  vterm_input_write(vt_, bytes.data(), bytes.size());
  vterm_screen_flush_damage(screen_);
}

ShownCell EmulatorScreen::At(int row, int column) const {
  VTermScreenCell cell{};
  vterm_screen_get_cell(screen_, VTermPos{row, column}, &cell);
  ShownCell shown;
  // A cell never written holds 0 and keeps the default blank.
  if (cell.chars[0] != 0) shown.ch = cell.chars[0];
  shown.look.fg = ColorNumber(cell.fg, true);
  shown.look.bg = ColorNumber(cell.bg, false);
  shown.look.bold = cell.attrs.bold != 0;
  shown.look.reverse = cell.attrs.reverse != 0;
  return shown;
}

int EmulatorScreen::row() const {
  VTermPos pos{};
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
  return pos.row;
}

int EmulatorScreen::column() const {
  VTermPos pos{};
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
  return pos.col;
}

}  // namespace vocamira::test
