/*
 * Draws a boxed screen in a fixed order: colours, clear, box, then the texts, which the box's fill
 * would otherwise blank.
 */
#include "screen/boxed_screen.h"

namespace vocamira {

void DrawBoxedScreen(Screen& screen, ColorRole screenColors, Box box,
                     std::initializer_list<TextAt> texts) {
  screen.Colors(screenColors);
  screen.Clear();
  screen.DrawShadowBox(box.top, box.bottom, box.left, box.right);
  for (const TextAt& t : texts) screen.PrintAt(t.row, t.column, t.text);
}

}  // namespace vocamira
