#pragma once

#include <initializer_list>

#include "app/app.h"

namespace vocamira {

struct TextAt {
  int row;
  int column;
  const char* text;
};

struct Box {
  int top;
  int bottom;
  int left;
  int right;
};

// Clears the screen in `screenColors`, draws the shadow box and prints each
// text in the box colours. Menus, message screens and the error screens are
// all drawn this way.
void DrawBoxedScreen(App& app, ColorPair screenColor, ColorPair screenMono, Box box,
                     std::initializer_list<TextAt> texts);

// The screen colours of the menus and message screens: 15/3, or 15/0.
inline void MenuColors(App& app) {
  app.screen.Colors({15, 3}, {15, 0});
}
// The screen colours of file questions, entry screens and hint lines: 0/3, or 15/0.
inline void QuestionColors(App& app) {
  app.screen.Colors({0, 3}, {15, 0});
}

}  // namespace vocamira
