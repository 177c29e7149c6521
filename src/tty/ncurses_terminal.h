#pragma once

#include <termios.h>

#include <array>
#include <cstdio>
#include <deque>
#include <map>
#include <string>

#include "screen/terminal.h"
#include "tty/cell_style.h"
#include "tty/key_decoder.h"

namespace vocamira {

// The real terminal: curses draws the 25x80 model (centred in a larger
// window) and reads the keyboard. Curses compares each frame with the last,
// so only what changed is sent. Waiting for a key blocks in poll() on the
// keyboard and the signal pipe, so an idle program uses no time.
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
  void DrawCell(int y, int x, const Cell& cell);
  int PairFor(const CellStyle& style);

  ColorDepth depth_ = ColorDepth::Mono;
  bool utf8_ = false;
  bool active_ = false;
  bool tooSmall_ = false;
  int laidOutLines_ = -1;
  int laidOutColumns_ = -1;
  const ScreenModel* lastModel_ = nullptr;
  std::array<Glyph, 256> glyphs_{};
  std::map<int, int> pairs_;  // curses fg * 16 + bg -> pair number
  void* screen_ = nullptr;    // curses' SCREEN, kept opaque here
  int nextPair_ = 1;
  KeyDecoder decoder_;
  std::deque<KeyCode> keys_;
  std::FILE* keyLog_ = nullptr;
};

}  // namespace vocamira
