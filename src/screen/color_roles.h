#pragma once

namespace vocamira {

// A colour pair f/b of the 16-colour palette; kKeep leaves that half as it is.
inline constexpr int kKeep = -1;
struct ColorPair {
  int fg;
  int bg;
};

// A colour choice of the screens: its pair on a colour display and its pair
// on a monochrome one. (A constructor rather than an aggregate, so that a
// lone pair in braces is never taken for a role.)
struct ColorRole {
  constexpr ColorRole(ColorPair onColor, ColorPair onMono) : color(onColor), mono(onMono) {}
  ColorPair color;
  ColorPair mono;
};

// Every colour choice the screens make, by what it is for. A screen sets a
// role; no screen writes a pair of its own.
namespace role {

// clang-format off
// Screen colours, which a screen is cleared in.
//   menus and message screens
inline constexpr ColorRole kMenuScreen           {{15, 3},     {15, 0}};
//   file questions, entry screens, hint lines
inline constexpr ColorRole kQuestionScreen       {{0, 3},      {15, 0}};
//   cyan as the menus, black on white on a monochrome display: the printer
//   menu, the printing notice, what the directory hint leaves, the add
//   task's "loading..."
inline constexpr ColorRole kLightMonoScreen      {{15, 3},     {0, 15}};
//   the answer-checking question, cyan on both displays
inline constexpr ColorRole kAnswerCheckingScreen {{15, 3},     {15, 3}};
//   the too-long message, on both displays
inline constexpr ColorRole kTooLongScreen        {{0, 3},      {0, 3}};

// Inside a shadow box.
//   the box and the text printed in it
inline constexpr ColorRole kBox                  {{15, 1},     {0, 15}};
//   a prompt in a box: the print question, the printing notice, several test
//   and results screens
inline constexpr ColorRole kBoxPrompt            {{15, 1},     {0, 1}};
//   "There is no more missed vocabulary."
inline constexpr ColorRole kBoxOnBothDisplays    {{15, 1},     {15, 1}};
//   highlighted labels (field captions) and their frames
inline constexpr ColorRole kLabel                {{11, 1},     {0, 15}};
//   "Which one do you choose?"
inline constexpr ColorRole kChoicePrompt         {{11, kKeep}, {0, 15}};
//   black on the box's blue: the "working..." label, the too-few prompt
inline constexpr ColorRole kDarkOnBox            {{0, 1},      {0, 15}};
//   what the "working..." label leaves set
inline constexpr ColorRole kAfterWorking         {{15, 1},     {15, 0}};
//   white on the background as it is
inline constexpr ColorRole kWhiteText            {{15, kKeep}, {15, kKeep}};

// The verdict screens.
inline constexpr ColorRole kRight                {{10, 1},     {0, 15}};
inline constexpr ColorRole kWrong                {{12, 1},     {15, 0}};
inline constexpr ColorRole kGivenAnswer          {{4, 1},      {0, 15}};
// clang-format on

}  // namespace role
}  // namespace vocamira
