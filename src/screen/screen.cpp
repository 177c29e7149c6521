/*
 * Turns the screens' drawing requests into changes of the cell model and formats numbers for
 * display. Colours picks the pair for the display in use, and later writes take the colours set
 * last, so a role must be set before the drawing it is meant for. Nothing drawn reaches the
 * terminal until a key call or ShowNow hands the model over.
 */
#include "screen/screen.h"

#include <cmath>
#include <cstdio>

namespace vocamira {
namespace {

// An empty optional tells SetColors to leave that half alone, which is how kKeep takes effect.
std::optional<int> Half(int value) {
  if (value == kKeep) return std::nullopt;
  return value;
}

struct FrameGlyphs {
  std::uint8_t topLeft, topRight, bottomLeft, bottomRight, horizontal, vertical;
};

constexpr FrameGlyphs kSingleFrame{glyph::kSingleTopLeft,    glyph::kSingleTopRight,
                                   glyph::kSingleBottomLeft, glyph::kSingleBottomRight,
                                   glyph::kSingleHorizontal, glyph::kSingleVertical};
constexpr FrameGlyphs kDoubleFrame{glyph::kDoubleTopLeft,    glyph::kDoubleTopRight,
                                   glyph::kDoubleBottomLeft, glyph::kDoubleBottomRight,
                                   glyph::kDoubleHorizontal, glyph::kDoubleVertical};

}  // namespace

void Screen::Colors(ColorRole role) {
  ColorPair pair = colorDisplay_ ? role.color : role.mono;
  model_.SetColors(Half(pair.fg), Half(pair.bg));
}

void Screen::ShowCursorAt(int row, int column) {
  model_.MoveTo(row, column);
  model_.SetCursorVisible(true);
}

void Screen::PrintAt(int row, int column, std::string_view text) {
  model_.MoveTo(row, column);
  model_.Print(text);
}

void Screen::PrintLineAt(int row, int column, std::string_view text) {
  model_.MoveTo(row, column);
  model_.PrintLine(text);
}

// Fills the area first, then draws the border over it. The fill stops one column short of `right`,
// which the border covers.
void Screen::DrawShadowBox(int top, int bottom, int left, int right) {
  BoxColors();
  for (int row = top; row <= bottom; ++row) {
    for (int column = left; column < right; ++column) model_.Put(row, column, ' ');
  }
  for (int column = left + 1; column < right; ++column) {
    model_.Put(top, column, glyph::kDoubleHorizontal);
    model_.Put(bottom, column, glyph::kDoubleHorizontal);
  }
  for (int row = top + 1; row < bottom; ++row) {
    model_.Put(row, left, glyph::kDoubleVertical);
    model_.Put(row, right, glyph::kDoubleVertical);
  }
  model_.Put(top, left, glyph::kDoubleTopLeft);
  model_.Put(top, right, glyph::kDoubleTopRight);
  model_.Put(bottom, left, glyph::kDoubleBottomLeft);
  model_.Put(bottom, right, glyph::kDoubleBottomRight);

  // The shadow is blanks on background 0, set off from the box by a row and two columns. For a box
  // of rows 6 to 18 and columns 12 to 68 it takes columns 69 and 70 on rows 7 to 19, and columns
  // 14 to 69 on row 19.
  model_.SetColors(std::nullopt, 0);
  for (int row = top + 1; row <= bottom + 1; ++row) {
    model_.Put(row, right + 1, ' ');
    model_.Put(row, right + 2, ' ');
  }
  for (int column = left + 2; column <= right + 1; ++column) model_.Put(bottom + 1, column, ' ');
  BoxColors();
}

void Screen::DrawLabelFrame(int middle, int left, int width, FrameStyle style) {
  const FrameGlyphs& g = style == FrameStyle::Single ? kSingleFrame : kDoubleFrame;
  // The frame's sides lie outside the `width` columns: left 58 and width 11 put them at 58 and 70,
  // with 59 to 69 between.
  int right = left + width + 1;
  model_.Put(middle - 1, left, g.topLeft);
  model_.Put(middle + 1, left, g.bottomLeft);
  for (int column = left + 1; column < right; ++column) {
    model_.Put(middle - 1, column, g.horizontal);
    model_.Put(middle + 1, column, g.horizontal);
  }
  model_.Put(middle - 1, right, g.topRight);
  model_.Put(middle + 1, right, g.bottomRight);
  model_.Put(middle, left, g.vertical);
  model_.Put(middle, right, g.vertical);
}

void Screen::ShowWorking() {
  Colors(role::kDarkOnBox);
  PrintLineAt(6, 60, "working...");
  DrawLabelFrame(6, 58, 11, FrameStyle::Single);
  Colors(role::kAfterWorking);
  // No key wait follows here to render the model, so the label is shown explicitly before the work
  // starts.
  ShowNow();
}

// The sign position is filled either way: 5 gives " 5" and -5 gives "-5".
std::string IntegerText(long value) {
  std::string digits = std::to_string(value < 0 ? -value : value);
  return (value < 0 ? "-" : " ") + digits;
}

std::string IntegerItem(long value) {
  return IntegerText(value) + " ";
}

std::string NumberItem(double value) {
  char buffer[64];
  // The sign is left out here and added at the end, so the tests below see digits only.
  std::snprintf(buffer, sizeof buffer, "%.7g", std::fabs(value));
  std::string digits = buffer;
  // %.7g changes to an exponent from 10000000 on: "1e+07" is formatted again as "10000000".
  if (digits.find('e') != std::string::npos) {
    // Large or tiny values: plain digits are still the clearest form.
    std::snprintf(buffer, sizeof buffer, "%.0f", std::fabs(value));
    digits = buffer;
  }
  // Only a leading "0." loses its zero: "0.5" becomes ".5", while "0" and "10.5" stay.
  if (digits.rfind("0.", 0) == 0) digits.erase(0, 1);
  if (digits == "0") digits = "0";
  return std::string(value < 0 ? "-" : " ") + digits + " ";
}

}  // namespace vocamira
