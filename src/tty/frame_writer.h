#pragma once

// The bytes that take the terminal from the frame it shows to the next one.
//
// Only the cells that differ from the last frame written are sent, in
// reading order. Before each the cheapest way there is taken: none when the
// last write left the cursor there (a write in the last column wraps to the
// next row on terminals with automatic margins that keep the cursor there
// first), else the shortest of the description's absolute move, column move
// and move right, or a rewrite of the few unchanged cells in between when
// they are shorter and in the look already set. The look (colours, bold,
// reverse, line drawing) changes only where it differs; an attribute that
// must go off takes the reset, and the rest of the look is set again. The
// look is kept from one frame to the next: no reset at the end of a frame,
// except on terminals without an alternate screen, where a suspend or an
// exit would hand the shell the program's colours.
//
// On a terminal that wraps at once, a write in the bottom right cell would
// scroll the screen: that cell is written one column to its left and pushed
// into place by a blank inserted before it, and is left as it was where the
// description has no insert.
//
// Nothing is erased except at a full repaint, and then only to the
// terminal's default colours: every cell of the screen is written in its own
// colours, so terminals whose description promises background-colour erase
// that they do not give show the screen all the same.
//
// The writer knows where the cursor is and which look is set only from what
// it wrote itself. After anything else has written to the terminal (curses
// after a suspend, a new window size), Forget() makes the next frame a full
// repaint.
//
// The cursor's visibility is the caller's. A frame whose model shows the
// cursor ends with it at the model's cursor. One whose model hides it leaves
// it where the last write ended, unless the terminal cannot hide it: there
// the cursor would stand somewhere else when the same screen is drawn in
// steps and when it is repainted, so such a frame ends with the cursor in
// the screen's bottom right cell.

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "screen/screen_model.h"

namespace vocamira {

// How a cell looks: terminal colour numbers (-1: the default colour, as on a
// terminal without colours) and attributes.
struct Look {
  int fg = -1;
  int bg = -1;
  bool bold = false;
  bool reverse = false;
  bool lineDrawing = false;
  bool operator==(const Look&) const = default;
};

// What a code page 437 byte is sent as.
struct GlyphBytes {
  std::string bytes = "?";
  bool lineDrawing = false;  // a character of the line-drawing set
};

// The sequences of the terminal's description, resolved with padding. A
// sequence the terminal does not have is empty; moveTo is required.
struct TerminalSequences {
  std::function<std::string(int row, int column)> moveTo;  // counted from 0
  std::function<std::string(int column)> moveToColumn;
  std::function<std::string(int count)> moveRight;
  std::function<std::string(int count)> moveLeft;
  std::string resetLook;                             // attributes off, default colours
  std::string clearScreen;                           // erase to the default colours, cursor home
  std::function<std::string(int color)> foreground;  // colours 0 to 15
  std::function<std::string(int color)> background;
  std::string bold;
  std::string reverse;
  std::string enterLineDrawing;
  std::string exitLineDrawing;
  std::string insertBlank;   // one blank at the cursor, the rest of the row moving right
  bool autoMargins = false;  // writing the last column moves the cursor on
  bool wrapPending = false;  // ... only at the next character (xenl)
  bool resetAfterFrame = false;
  bool hidesCursor = true;  // the cursor can be made invisible (civis)
  // Whether resetLook leaves the line-drawing set too; on some descriptions
  // only exitLineDrawing does.
  bool resetEndsLineDrawing = true;
};

class FrameWriter {
 public:
  using LookOf = std::function<Look(const Cell&)>;

  FrameWriter(TerminalSequences sequences, const LookOf& lookOf,
              std::array<GlyphBytes, 256> glyphs);

  // The terminal's size and where the 25x80 screen starts on it (from 0);
  // the next frame is a full repaint, or, with `cleared`, one onto a screen
  // just cleared to the default look with the cursor at the top left.
  void Place(int lines, int columns, int top, int left, bool cleared = false);
  void Forget() { known_ = false; }
  bool forgotten() const { return !known_; }

  // Appends the bytes that show `model`.
  void Write(const ScreenModel& model, std::string& out);
  // Appends a cleared screen with `text` alone at (row, column); the next
  // frame is a full repaint.
  void WriteMessage(int row, int column, std::string_view text, std::string& out);
  // Appends the default look and a move to (row, column), where whoever
  // writes next believes the cursor is; the next frame is a full repaint.
  void HandBack(int row, int column, std::string& out);

 private:
  static constexpr int kCells = kRows * kColumns;

  void Repaint(std::string& out);
  void ResetAll(std::string& out);
  void Cleared();
  void MoveTo(int row, int column, const std::string& move, std::string& out);
  void PlaceCursor(int row, int column, std::string& out);
  const std::string& Move(int row, int column);
  bool Bridge(int row, int column, const std::string& move, std::string& out);
  bool NeedsReset(const Look& from, const Look& to) const;
  Look WantedLook(const Cell& cell) const;
  Look LookToSet(const Cell& cell) const;
  bool SameOnScreen(const Cell& cell, const Cell& shown) const;
  void SetLook(const Look& look, std::string& out);
  void Put(int index, const Cell& cell, std::string& out);
  void PutCorner(int index, const Cell& cell, std::string& out);
  void PutGlyph(const Cell& cell, std::string& out);
  Look LookAt(const Cell& cell) const { return looks_[(cell.fg & 15) << 4 | (cell.bg & 15)]; }

  TerminalSequences sequences_;
  // The look of each pair of colours, and each colour sequence once made.
  std::array<Look, 256> looks_;
  std::array<std::string, 16> foregrounds_;
  std::array<std::string, 16> backgrounds_;
  std::array<GlyphBytes, 256> glyphs_;
  std::array<bool, 256> blank_{};  // the glyph draws nothing
  int lines_ = kRows;
  int columns_ = kColumns;
  int top_ = 0;
  int left_ = 0;

  bool known_ = false;  // false: the next frame is a full repaint
  // What each cell shows; kCleared since a repaint cleared it.
  std::array<Cell, kCells> shown_{};
  bool lookKnown_ = false;
  Look look_;
  bool cursorKnown_ = false;
  int row_ = 0;  // where the next character lands, on the terminal
  int column_ = 0;
  bool pendingWrap_ = false;

  // Parameterised sequences once made, since making one (tiparm) costs
  // more than all the rest of a small frame: by position in the screen, by
  // column, by count.
  std::unordered_map<int, std::string> moveToCache_;
  std::vector<std::string> columnCache_;
  std::vector<std::string> rightCache_;
  std::vector<std::string> leftCache_;
};

}  // namespace vocamira
