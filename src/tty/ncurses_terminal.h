#pragma once

#include <termios.h>

#include <array>
#include <cstdio>
#include <deque>
#include <map>
#include <optional>
#include <string>

#include "screen/terminal.h"
#include "tty/cell_style.h"
#include "tty/frame_writer.h"
#include "tty/key_decoder.h"

namespace vocamira {

// The real terminal: the 25x80 model is drawn (centred in a larger window)
// by a FrameWriter, which sends only what changed since the last frame;
// curses sets the terminal up, reads the keyboard, and gives the terminal
// back. Waiting for a key blocks in poll() on the keyboard and the signal
// pipe, so an idle program uses no time.
//
// Curses' own drawing is not used for frames: it ends every update with a
// colour reset, clears with background-colour erase wherever the
// description promises it, and scrolls rows that merely look alike, and none
// of that can be turned off. Curses still draws once by itself, after a
// suspend (its SIGTSTP handler); so that this is noticed, curses is handed
// the screen's first cell, and when the screen curses believes it showed has
// that cell, the writer repaints.
//
// When the environment variable VOCAMIRA_KEYLOG names a file, every key
// handed to the program is appended to it as one line of decimal bytes
// ("13" for Enter, "0 59" for F1), which lets tests see what a key became;
// a key dropped because the window is too small is logged as "dropped 50".
class NcursesTerminal : public Terminal {
 public:
  // Takes over the terminal on standard input and output; throws
  // std::runtime_error when curses cannot work with it.
  NcursesTerminal();
  ~NcursesTerminal() override;
  NcursesTerminal(const NcursesTerminal&) = delete;
  NcursesTerminal& operator=(const NcursesTerminal&) = delete;

  KeyCode WaitKey(const ScreenModel& model) override;
  KeyCode PollKey(const ScreenModel& model) override;
  void Show(const ScreenModel& model) override;
  bool HasColor() const override { return depth_ != ColorDepth::Mono; }

  // Gives the terminal back as it was found; safe to call more than once.
  void Restore();

 private:
  // What a code page 437 byte is drawn as: a character, and for the
  // terminal's line-drawing set the attribute that selects it.
  struct Glyph {
    wchar_t wide = L'?';
    unsigned int attrs = 0;
  };

  void SetUpInput();
  void SetUpColors();
  void PrepareEmergencyRestore(const termios& shellMode);
  void BuildGlyphs();

  // Reads until a key for the program is there; nothing at once if `block`
  // is false and no key is waiting.
  KeyCode ReadKey(bool block);
  void Take(const std::vector<TerminalKey>& keys);
  // Waits for input or a signal, at most `timeoutMs` (-1: for ever); false
  // when the time ran out.
  bool WaitForInput(int timeoutMs);
  void ThrowIfSignalled();
  void ApplyResize();
  KeyCode Deliver();
  void LogKey(const char* prefix, const KeyCode& key);

  void Render(const ScreenModel& model);
  void RenderTooSmall();
  void RepaintAll();
  void Send(const std::string& bytes);
  void MarkFirstCell(const Cell& cell, int top, int left);
  bool CursesHasDrawn(int top, int left);
  void DrawCell(int y, int x, const Cell& cell);
  int PairFor(const CellStyle& style);

  ColorDepth depth_ = ColorDepth::Mono;
  bool utf8_ = false;
  bool active_ = false;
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
  void* screen_ = nullptr;    // curses' SCREEN, kept opaque here
  int nextPair_ = 1;
  KeyDecoder decoder_;
  std::deque<KeyCode> keys_;
  std::FILE* keyLog_ = nullptr;
};

}  // namespace vocamira
