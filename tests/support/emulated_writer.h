#pragma once

// The program's frame writer, with a description's own sequences, writing
// into a real terminal emulator: after each frame the emulator must show the
// model, cell for cell, in the right look, with the cursor where the model
// has it when it is shown (where the description cannot hide it, in the
// screen's bottom right cell when it is hidden); and no cell of the window
// outside the screen may have been written, except by a repaint's clear.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "emulator_screen.h"
#include "screen/screen_model.h"
#include "terminal_description.h"

namespace vocamira::test {

class EmulatedWriter {
 public:
  // The 25x80 screen at (top, left) of a terminal of lines x columns;
  // nullptr when the machine has no such description.
  static std::unique_ptr<EmulatedWriter> For(const TerminalKind& kind, int lines = kRows,
                                             int columns = kColumns, int top = 0, int left = 0);

  // Writes the frame that shows `model` into the emulator; "" when the
  // emulator then shows the model, else what differs, with the rows of the
  // model and of the emulator side by side.
  std::string Frame(const ScreenModel& model);
  // Something else writes to the terminal in the description's sequences (as
  // curses after a suspend: text in the line-drawing set, bold, reverse, other
  // colours, the cursor elsewhere), and the writer is told to forget.
  void Scribble();
  // The window is too small for the screen: the writer's message alone on a
  // cleared terminal; "" when the emulator shows just that. The next frame
  // is a full repaint.
  std::string Message();
  // Bytes written behind the writer's back, for the tests of the comparison
  // itself, then the cursor put back where it stood: they change cells
  // alone. The next frame compares every cell.
  void Overwrite(std::string_view bytes);

  const TerminalKind& kind() const { return kind_; }
  const TerminalSequences& sequences() const { return sequences_; }
  int frames() const { return frames_; }
  std::size_t bytes() const { return bytes_; }

  // `shows`: what the emulator draws for each byte as the glyphs send it.
  EmulatedWriter(const TerminalKind& kind, const DescribedTerminal& described,
                 const std::array<char32_t, 256>& shows, int lines, int columns, int top, int left);

 private:
  ShownCell Expected(const Cell& cell) const;
  std::string Difference(const ScreenModel& model, const std::string& frame) const;
  std::string CursorDifference(const ScreenModel& model) const;
  bool SameAsLastChecked(const ScreenModel& model) const;
  void Remember(const ScreenModel& model);

  TerminalKind kind_;
  TerminalSequences sequences_;
  ColorDepth depth_;
  FrameWriter writer_;
  EmulatorScreen screen_;
  // What the emulator shows for each byte of code page 437.
  std::array<char32_t, 256> shows_{};
  // The look of each pair of colours.
  std::array<Look, 256> looks_{};
  int top_;
  int left_;
  int frames_ = 0;
  std::size_t bytes_ = 0;

  // The model last found shown, so that an unchanged frame that sent
  // nothing is not compared again.
  std::vector<Cell> lastCells_;
  int lastRow_ = 0;
  int lastColumn_ = 0;
  bool lastVisible_ = false;
};

// The kinds of terminal the emulator stands for: automatic margins with
// pending wrap, the line-drawing set selected by smacs/rmacs; in UTF-8 and
// not, in colour and not.
const std::vector<TerminalKind>& EmulatedKinds();

// The kinds every scenario's frames are written for, so that both paths of
// the writer run under every scenario: colours and Unicode; no colours,
// with the line-drawing set in a locale without UTF-8.
const std::vector<TerminalKind>& ScenarioKinds();

}  // namespace vocamira::test
