#pragma once

#include <initializer_list>
#include <string_view>

#include "screen/screen.h"

namespace vocamira {

struct TextAt {
  int row;
  int column;
  std::string_view text;
};

struct Box {
  int top;
  int bottom;
  int left;
  int right;
};

// Clears the screen in the role's colours, draws the shadow box and prints
// each text in the box colours, which stay set. Menus, message screens and
// the error screens are all drawn this way.
void DrawBoxedScreen(Screen& screen, ColorRole screenColors, Box box,
                     std::initializer_list<TextAt> texts = {});

}  // namespace vocamira
