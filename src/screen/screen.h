#pragma once

#include <string>
#include <string_view>

#include "screen/color_roles.h"
#include "screen/key_code.h"
#include "screen/screen_model.h"
#include "screen/terminal.h"

namespace vocamira {

enum class FrameStyle { Single, Double };

// The program's screen: the cell model, the terminal that shows it, and the
// colour or monochrome choice that every colour pair depends on.
class Screen {
 public:
  Screen(Terminal& terminal, bool colorDisplay)
      : terminal_(&terminal), colorDisplay_(colorDisplay) {}

  bool colorDisplay() const { return colorDisplay_; }
  ScreenModel& model() { return model_; }
  const ScreenModel& model() const { return model_; }

  // Sets the role's pair for the kind of display in use.
  void Colors(ColorRole role);
  void Clear() { model_.Clear(); }
  void MoveTo(int row, int column) { model_.MoveTo(row, column); }
  void HideCursor() { model_.SetCursorVisible(false); }
  void ShowCursorAt(int row, int column);
  void Print(std::string_view text) { model_.Print(text); }
  void PrintLine(std::string_view text) { model_.PrintLine(text); }
  void PrintAt(int row, int column, std::string_view text);
  void PrintLineAt(int row, int column, std::string_view text);

  // The shadowed double-line box; leaves the box colours set.
  void DrawShadowBox(int top, int bottom, int left, int right);
  // The border of a three-row frame around row `middle`, columns
  // left+1 .. left+width, in the current colours.
  void DrawLabelFrame(int middle, int left, int width, FrameStyle style);
  // The framed "working..." label, shown at once.
  void ShowWorking();

  KeyCode WaitKey() { return terminal_->WaitKey(model_); }
  KeyCode PollKey() { return terminal_->PollKey(model_); }
  void ShowNow() { terminal_->Show(model_); }

  // The box colours (role::kBox), which DrawShadowBox leaves set.
  void BoxColors() { Colors(role::kBox); }

 private:
  Terminal* terminal_;
  bool colorDisplay_;
  ScreenModel model_;
};

// Number items as printed on the screen and the printer: a sign position
// (blank or minus), the digits and one trailing blank.
std::string IntegerItem(long value);
// The same without the trailing blank, for joining with other text.
std::string IntegerText(long value);
// At most seven significant digits, no trailing zeros, no zero before the
// decimal point: 200/3 gives " 66.66667 ", 0.5 gives " .5 ".
std::string NumberItem(double value);

namespace glyph {
inline constexpr std::uint8_t kDoubleTopLeft = 201;
inline constexpr std::uint8_t kDoubleTopRight = 187;
inline constexpr std::uint8_t kDoubleBottomLeft = 200;
inline constexpr std::uint8_t kDoubleBottomRight = 188;
inline constexpr std::uint8_t kDoubleHorizontal = 205;
inline constexpr std::uint8_t kDoubleVertical = 186;
inline constexpr std::uint8_t kDoubleLeftTee = 204;
inline constexpr std::uint8_t kDoubleRightTee = 185;
inline constexpr std::uint8_t kSingleTopLeft = 218;
inline constexpr std::uint8_t kSingleTopRight = 191;
inline constexpr std::uint8_t kSingleBottomLeft = 192;
inline constexpr std::uint8_t kSingleBottomRight = 217;
inline constexpr std::uint8_t kSingleHorizontal = 196;
inline constexpr std::uint8_t kSingleVertical = 179;
}  // namespace glyph

}  // namespace vocamira
