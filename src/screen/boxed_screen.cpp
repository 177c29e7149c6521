#include "screen/boxed_screen.h"

namespace vocamira {

void DrawBoxedScreen(App& app, ColorPair screenColor, ColorPair screenMono, Box box,
                     std::initializer_list<TextAt> texts) {
  Screen& screen = app.screen;
  screen.Colors(screenColor, screenMono);
  screen.Clear();
  screen.DrawShadowBox(box.top, box.bottom, box.left, box.right);
  for (const TextAt& t : texts) screen.PrintAt(t.row, t.column, t.text);
}

}  // namespace vocamira
