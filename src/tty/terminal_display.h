#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>

#include "screen/screen_model.h"
#include "tty/cell_style.h"
#include "tty/frame_writer.h"

namespace vocamira {

// The display side of the real terminal: the 25x80 model drawn (centred in a
// larger window) by a FrameWriter, which sends only what changed since the
// last frame, through the platform's write loop; the message shown instead
// while the window is too small; and the watch on curses' own drawing.
//
// Curses' own drawing is not used for frames: it ends every update with a
// colour reset, clears with background-colour erase wherever the
// description promises it, and scrolls rows that merely look alike, and none
// of that can be turned off. Curses still draws once by itself, after a
// suspend (its SIGTSTP handler); so that this is noticed, curses is handed
// the screen's first cell, and when the screen curses believes it showed has
// that cell, the writer repaints.
//
// Made once curses has started and before its first refresh (which clears
// the screen); it takes curses' colours.
class TerminalDisplay {
 public:
  // `utf8`: the locale writes UTF-8; `noColor`: the user asked for no
  // colours (NO_COLOR).
  TerminalDisplay(bool utf8, bool noColor);
  TerminalDisplay(const TerminalDisplay&) = delete;
  TerminalDisplay& operator=(const TerminalDisplay&) = delete;

  bool HasColor() const { return depth_ != ColorDepth::Mono; }
  // False while the window is too small to show the screen; its keys would
  // act on something the user cannot see.
  bool ShowsScreen() const { return !tooSmall_; }

  // Draws `model` (or the too-small message), which is kept for Redraw.
  void Render(const ScreenModel& model);
  // Draws the last model again: after a wait, a resize, or anything curses
  // may have drawn meanwhile.
  void Redraw();
  // Everything on the terminal may be gone: the next frame is a full
  // repaint, drawn now when there is a model.
  void RepaintAll();
  // The bytes that hand the terminal back to curses, which leaves with moves
  // from where it believes the cursor is, in the look it believes is set.
  void HandBack();

 private:
  // What a code page 437 byte is drawn as: a character, and for the
  // terminal's line-drawing set the attribute that selects it.
  struct Glyph {
    wchar_t wide = L'?';
    unsigned int attrs = 0;
  };

  void SetUpColors(bool noColor);
  void BuildGlyphs(bool utf8);
  void RenderTooSmall();
  void Send(const std::string& bytes);
  void MarkFirstCell(const Cell& cell, int top, int left);
  bool CursesHasDrawn(int top, int left);
  void DrawCell(int y, int x, const Cell& cell);
  int PairFor(const CellStyle& style);

  ColorDepth depth_ = ColorDepth::Mono;
  bool tooSmall_ = false;
  bool cursesCleared_ = true;  // curses' start left a cleared screen
  int laidOutLines_ = -1;
  int laidOutColumns_ = -1;
  const ScreenModel* lastModel_ = nullptr;
  std::array<Glyph, 256> glyphs_{};
  std::array<GlyphBytes, 256> glyphBytes_{};
  std::optional<FrameWriter> writer_;
  std::optional<Cell> markedCell_;  // the first cell, as curses has it
  int markedTop_ = 0;
  int markedLeft_ = 0;
  std::string frame_;
  std::map<int, int> pairs_;  // curses fg * 16 + bg -> pair number
  int nextPair_ = 1;
};

}  // namespace vocamira
