#include "tty/cell_style.h"

#include <array>

namespace vocamira {
namespace {

// The PC orders its colours blue, green, red in the bits; curses (and ANSI)
// red, green, blue. Index: PC colour 0-7; value: curses colour.
constexpr std::array<int, 8> kPcToCurses = {0, 4, 2, 6, 1, 5, 3, 7};

constexpr bool IsBright(std::uint8_t pc) {
  return pc >= 8;
}
constexpr bool IsLightBackground(std::uint8_t pc) {
  return pc == 7 || pc == 15;
}

// Bytes 128-175 of code page 437 (accented letters, currency signs, Spanish
// punctuation, guillemets) as the ASCII character nearest to them.
constexpr char kLetterFallbacks[] =
    "CueaaaaceeeiiiAAEaAooouuyOUc?Y?faiounNao?--?"
    "?!<>";

}  // namespace

CellStyle StyleFor(std::uint8_t pcFg, std::uint8_t pcBg, ColorDepth depth) {
  pcFg &= 15;
  pcBg &= 15;
  CellStyle style;
  switch (depth) {
    case ColorDepth::Mono:
      style.reverse = IsLightBackground(pcBg);
      style.bold = !style.reverse && IsBright(pcFg);
      break;
    case ColorDepth::Eight:
      style.fg = kPcToCurses[pcFg & 7];
      style.bg = kPcToCurses[pcBg & 7];
      style.bold = IsBright(pcFg);
      break;
    case ColorDepth::Sixteen:
      style.fg = kPcToCurses[pcFg & 7] + (IsBright(pcFg) ? 8 : 0);
      style.bg = kPcToCurses[pcBg & 7] + (IsBright(pcBg) ? 8 : 0);
      break;
  }
  return style;
}

Look LookFor(const Cell& cell, ColorDepth depth) {
  CellStyle style = StyleFor(cell.fg, cell.bg, depth);
  Look look;
  if (depth != ColorDepth::Mono) {
    look.fg = style.fg;
    look.bg = style.bg;
  }
  look.bold = style.bold;
  look.reverse = style.reverse;
  return look;
}

ColorDepth DepthFor(bool hasColors, int colors, bool noColor) {
  if (noColor || !hasColors || colors < 8) return ColorDepth::Mono;
  return colors >= 16 ? ColorDepth::Sixteen : ColorDepth::Eight;
}

char AsciiFallback(std::uint8_t byte) {
  if (byte >= 32 && byte < 127) return static_cast<char>(byte);
  if (byte == 0 || byte == 255) return ' ';  // blank and no-break space
  if (byte >= 128 && byte < 128 + sizeof kLetterFallbacks - 1) return kLetterFallbacks[byte - 128];
  if (byte == 225) return 's';  // sharp s
  return '?';
}

}  // namespace vocamira
