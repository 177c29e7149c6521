#include <gtest/gtest.h>

#include <cctype>

#include "tty/cell_style.h"

namespace vocamira {
namespace {

struct StyleCase {
  std::uint8_t fg, bg;
  ColorDepth depth;
  CellStyle expected;
};

// Curses numbers its colours black, red, green, yellow, blue, magenta, cyan,
// white (+8 bright); the PC black, blue, green, cyan, red, magenta, brown,
// light grey.
TEST(CellStyle, PaletteOnEachKindOfDisplay) {
  const StyleCase cases[] = {
      {15, 1, ColorDepth::Sixteen, {15, 4, false, false}},  // menus' box
      {15, 3, ColorDepth::Sixteen, {15, 6, false, false}},  // menu screen
      {0, 3, ColorDepth::Sixteen, {0, 6, false, false}},
      {11, 1, ColorDepth::Sixteen, {14, 4, false, false}},  // light cyan label
      {12, 9, ColorDepth::Sixteen, {9, 12, false, false}},  // light red on light blue
      {14, 6, ColorDepth::Sixteen, {11, 3, false, false}},  // yellow on brown
      {4, 5, ColorDepth::Sixteen, {1, 5, false, false}},
      {7, 8, ColorDepth::Sixteen, {7, 8, false, false}},
      {15, 1, ColorDepth::Eight, {7, 4, true, false}},  // bright foreground as bold
      {11, 9, ColorDepth::Eight, {6, 4, true, false}},  // bright background dimmed
      {8, 0, ColorDepth::Eight, {0, 0, true, false}},   // dark grey: bold black
      {7, 0, ColorDepth::Eight, {7, 0, false, false}},
      {0, 15, ColorDepth::Mono, {0, 0, false, true}},  // light background: reverse
      {0, 7, ColorDepth::Mono, {0, 0, false, true}},
      {15, 7, ColorDepth::Mono, {0, 0, false, true}},  // no bold on reverse video
      {15, 0, ColorDepth::Mono, {0, 0, true, false}},  // bright on dark: bold
      {15, 1, ColorDepth::Mono, {0, 0, true, false}},
      {7, 0, ColorDepth::Mono, {0, 0, false, false}},
      {0, 1, ColorDepth::Mono, {0, 0, false, false}},
      {0, 0, ColorDepth::Mono, {0, 0, false, false}},  // a shadow
  };
  for (const StyleCase& c : cases) {
    EXPECT_EQ(StyleFor(c.fg, c.bg, c.depth), c.expected)
        << int{c.fg} << "/" << int{c.bg} << " depth " << static_cast<int>(c.depth);
  }
}

TEST(CellStyle, DepthFromTheTerminalAndNoColor) {
  EXPECT_EQ(DepthFor(true, 256, false), ColorDepth::Sixteen);
  EXPECT_EQ(DepthFor(true, 16, false), ColorDepth::Sixteen);
  EXPECT_EQ(DepthFor(true, 8, false), ColorDepth::Eight);
  EXPECT_EQ(DepthFor(true, 256, true), ColorDepth::Mono);
  EXPECT_EQ(DepthFor(true, 2, false), ColorDepth::Mono);
  EXPECT_EQ(DepthFor(false, 0, false), ColorDepth::Mono);
}

TEST(CellStyle, AsciiFallbacks) {
  EXPECT_EQ(AsciiFallback('A'), 'A');
  EXPECT_EQ(AsciiFallback('~'), '~');
  EXPECT_EQ(AsciiFallback(130), 'e');  // é
  EXPECT_EQ(AsciiFallback(135), 'c');  // ç
  EXPECT_EQ(AsciiFallback(142), 'A');  // Ä
  EXPECT_EQ(AsciiFallback(164), 'n');  // ñ
  EXPECT_EQ(AsciiFallback(165), 'N');  // Ñ
  EXPECT_EQ(AsciiFallback(173), '!');  // ¡
  EXPECT_EQ(AsciiFallback(225), 's');  // ß
  EXPECT_EQ(AsciiFallback(0), ' ');
  EXPECT_EQ(AsciiFallback(255), ' ');
  EXPECT_EQ(AsciiFallback(219), '?');  // full block
  EXPECT_EQ(AsciiFallback(1), '?');    // smiley
  // Nothing a terminal could take as a control character.
  for (int byte = 0; byte < 256; ++byte) {
    EXPECT_TRUE(
        std::isprint(static_cast<unsigned char>(AsciiFallback(static_cast<std::uint8_t>(byte)))))
        << byte;
  }
}

}  // namespace
}  // namespace vocamira
