#include "tty/terminal_display.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cwchar>
#include <string>
#include <utility>

#include "platform/descriptor.h"
#include "text/cp437.h"
#include "tty/terminfo.h"
#include "tty/wide_curses.h"

namespace vocamira {
namespace {

struct LineGlyph {
  char32_t ch;
  const cchar_t* acs;
};

// Without Unicode, box characters come from the terminal's line-drawing set,
// which has single lines only; double and mixed lines take the single form.
const cchar_t* LineDrawingFor(char32_t ch) {
  const LineGlyph table[] = {
      {U'┌', WACS_ULCORNER}, {U'╔', WACS_ULCORNER}, {U'╒', WACS_ULCORNER}, {U'╓', WACS_ULCORNER},
      {U'┐', WACS_URCORNER}, {U'╗', WACS_URCORNER}, {U'╕', WACS_URCORNER}, {U'╖', WACS_URCORNER},
      {U'└', WACS_LLCORNER}, {U'╚', WACS_LLCORNER}, {U'╘', WACS_LLCORNER}, {U'╙', WACS_LLCORNER},
      {U'┘', WACS_LRCORNER}, {U'╝', WACS_LRCORNER}, {U'╛', WACS_LRCORNER}, {U'╜', WACS_LRCORNER},
      {U'─', WACS_HLINE},    {U'═', WACS_HLINE},    {U'│', WACS_VLINE},    {U'║', WACS_VLINE},
      {U'├', WACS_LTEE},     {U'╠', WACS_LTEE},     {U'╞', WACS_LTEE},     {U'╟', WACS_LTEE},
      {U'┤', WACS_RTEE},     {U'╣', WACS_RTEE},     {U'╡', WACS_RTEE},     {U'╢', WACS_RTEE},
      {U'┬', WACS_TTEE},     {U'╦', WACS_TTEE},     {U'╤', WACS_TTEE},     {U'╥', WACS_TTEE},
      {U'┴', WACS_BTEE},     {U'╩', WACS_BTEE},     {U'╧', WACS_BTEE},     {U'╨', WACS_BTEE},
      {U'┼', WACS_PLUS},     {U'╬', WACS_PLUS},     {U'╪', WACS_PLUS},     {U'╫', WACS_PLUS},
      {U'░', WACS_CKBOARD},  {U'▒', WACS_CKBOARD},  {U'▓', WACS_CKBOARD},  {U'█', WACS_BLOCK},
      {U'°', WACS_DEGREE},   {U'±', WACS_PLMINUS},  {U'≤', WACS_LEQUAL},   {U'≥', WACS_GEQUAL},
      {U'π', WACS_PI},       {U'£', WACS_STERLING}, {U'·', WACS_BULLET},   {U'∙', WACS_BULLET},
      {U'♦', WACS_DIAMOND},  {U'↑', WACS_UARROW},   {U'↓', WACS_DARROW},   {U'→', WACS_RARROW},
      {U'←', WACS_LARROW},   {U'▲', WACS_UARROW},   {U'▼', WACS_DARROW},   {U'►', WACS_RARROW},
      {U'◄', WACS_LARROW},
  };
  for (const LineGlyph& glyph : table) {
    if (glyph.ch == ch) return glyph.acs;
  }
  return nullptr;
}

// How the locale writes a character; a character of the line-drawing set is
// its one byte.
GlyphBytes BytesFor(wchar_t wide, bool lineDrawing) {
  GlyphBytes glyph;
  glyph.lineDrawing = lineDrawing;
  char buffer[MB_LEN_MAX];
  std::mbstate_t state{};
  std::size_t length = lineDrawing ? std::size_t{1} : std::wcrtomb(buffer, wide, &state);
  if (lineDrawing) buffer[0] = static_cast<char>(wide);
  if (length != static_cast<std::size_t>(-1)) glyph.bytes.assign(buffer, length);
  return glyph;
}

// Whether the locale's own character set has the character, one column wide.
bool LocaleShows(char32_t ch) {
  char buffer[MB_LEN_MAX];
  std::mbstate_t state{};
  wchar_t wide = static_cast<wchar_t>(ch);
  return std::wcrtomb(buffer, wide, &state) != static_cast<std::size_t>(-1) && wcwidth(wide) == 1;
}

}  // namespace

TerminalDisplay::TerminalDisplay(bool utf8, bool noColor) {
  SetUpColors(noColor);
  BuildGlyphs(utf8);
  int colors = depth_ == ColorDepth::Sixteen ? 16 : (depth_ == ColorDepth::Eight ? 8 : 0);
  writer_.emplace(
      CurrentTerminalSequences(colors),
      [depth = depth_](const Cell& cell) { return LookFor(cell, depth); }, glyphBytes_);
}

void TerminalDisplay::SetUpColors(bool noColor) {
  bool hasColors = has_colors();
  int colors = 0;
  if (!noColor && hasColors) {
    start_color();
    colors = COLORS;
    // So that curses clears the screen at its start (and after a suspend)
    // with one sequence: in its colour pair 0, the terminal's own colours.
    use_default_colors();
  }
  depth_ = DepthFor(hasColors, colors, noColor);
}

void TerminalDisplay::BuildGlyphs(bool utf8) {
  for (int byte = 0; byte < 256; ++byte) {
    char32_t ch = Cp437ToUnicode(static_cast<std::uint8_t>(byte));
    Glyph& glyph = glyphs_[byte];
    if (utf8) {
      glyph.wide = wcwidth(static_cast<wchar_t>(ch)) == 1 ? static_cast<wchar_t>(ch) : L'?';
    } else if (const cchar_t* acs = LineDrawingFor(ch)) {
      wchar_t text[CCHARW_MAX + 1] = {};
      attr_t attrs = 0;
      short pair = 0;
      getcchar(acs, text, &attrs, &pair, nullptr);
      glyph.wide = text[0];
      glyph.attrs = attrs;
    } else if (ch < 128 || LocaleShows(ch)) {
      glyph.wide = static_cast<wchar_t>(ch);
    } else {
      glyph.wide = static_cast<wchar_t>(AsciiFallback(static_cast<std::uint8_t>(byte)));
    }
    glyphBytes_[byte] = BytesFor(glyph.wide, glyph.attrs != 0);
  }
}

void TerminalDisplay::Redraw() {
  if (lastModel_ != nullptr) Render(*lastModel_);
}

void TerminalDisplay::HandBack() {
  int row = 0, column = 0;
  getyx(curscr, row, column);
  frame_.clear();
  writer_->HandBack(row, column, frame_);
  Send(frame_);
}

void TerminalDisplay::RepaintAll() {
  cursesCleared_ = false;
  writer_->Forget();
  laidOutLines_ = laidOutColumns_ = -1;
  Redraw();
}

void TerminalDisplay::Render(const ScreenModel& model) {
  lastModel_ = &model;
  if (LINES < kRows || COLS < kColumns) {
    RenderTooSmall();
    return;
  }
  int top = (LINES - kRows) / 2;
  int left = (COLS - kColumns) / 2;
  if (tooSmall_ || LINES != laidOutLines_ || COLS != laidOutColumns_) {
    tooSmall_ = false;
    laidOutLines_ = LINES;
    laidOutColumns_ = COLS;
    // Curses' start has just cleared the screen, the first time.
    writer_->Place(LINES, COLS, top, left, std::exchange(cursesCleared_, false));
  }
  if (CursesHasDrawn(top, left)) writer_->Forget();
  frame_.clear();
  writer_->Write(model, frame_);
  // The cursor is hidden before a frame is drawn and shown after it, so it
  // never runs across the screen. Where it cannot be hidden, the writer
  // parks it in the screen's last cell at the end of a frame that hides it.
  if (!model.cursorVisible()) curs_set(0);
  Send(frame_);
  if (model.cursorVisible()) curs_set(1);
  MarkFirstCell(model.At(1, 1), top, left);
}

void TerminalDisplay::RenderTooSmall() {
  bool drawn = tooSmall_ && laidOutLines_ == LINES && laidOutColumns_ == COLS;
  if (CursesHasDrawn(0, 0) || !drawn) {
    tooSmall_ = true;
    laidOutLines_ = LINES;
    laidOutColumns_ = COLS;
    std::string message = "Please make the window at least 80x25 (it is " + std::to_string(COLS) +
                          "x" + std::to_string(LINES) + ").";
    message.resize(std::min<std::size_t>(message.size(), COLS));
    int column = std::max(0, (COLS - static_cast<int>(message.size())) / 2);
    curs_set(0);
    frame_.clear();
    writer_->WriteMessage(LINES / 2, column, message, frame_);
    Send(frame_);
    MarkFirstCell(Cell{'.', 7, 0}, 0, 0);
  }
}

// A terminal that went away (or takes nothing) is given up on: the wait for a
// key finds the hang-up.
void TerminalDisplay::Send(const std::string& bytes) {
  WriteAllWaiting(STDOUT_FILENO, bytes);
}

// Curses keeps a copy of the screen's first cell (as the screen it would
// draw itself), so that its own drawing after a suspend leaves a trace in
// the screen it believes the terminal shows.
void TerminalDisplay::MarkFirstCell(const Cell& cell, int top, int left) {
  if (markedCell_ == cell && markedTop_ == top && markedLeft_ == left) return;
  if (markedCell_ && (markedTop_ != top || markedLeft_ != left)) {
    cchar_t blank;
    setcchar(&blank, L" ", A_NORMAL, 0, nullptr);
    mvadd_wch(markedTop_, markedLeft_, &blank);
  }
  DrawCell(top, left, cell);
  markedCell_ = cell;
  markedTop_ = top;
  markedLeft_ = left;
  wmove(stdscr, 0, 0);
  // Nothing is sent; curses only notes the cell, and no key read of its own
  // finds stdscr changed and draws it.
  wnoutrefresh(stdscr);
}

// Whether curses has drawn the screen by itself since it was last asked. Its
// belief of what the terminal shows is set back to a blank there (moving
// nothing on the terminal), ready for the next time.
bool TerminalDisplay::CursesHasDrawn(int top, int left) {
  int row = 0, column = 0;
  getyx(curscr, row, column);
  cchar_t shown;
  bool drawn = false;
  if (mvwin_wch(curscr, top, left, &shown) != ERR) {
    wchar_t text[CCHARW_MAX + 1] = {};
    attr_t attrs = 0;
    short pair = 0;
    getcchar(&shown, text, &attrs, &pair, nullptr);
    drawn = text[0] != L' ' || (attrs & ~A_COLOR) != A_NORMAL || pair != 0;
    if (drawn) {
      cchar_t blank;
      setcchar(&blank, L" ", A_NORMAL, 0, nullptr);
      wadd_wch(curscr, &blank);
    }
  }
  wmove(curscr, row, column);
  return drawn;
}

int TerminalDisplay::PairFor(const CellStyle& style) {
  int key = style.fg * 16 + style.bg;
  auto found = pairs_.find(key);
  if (found != pairs_.end()) return found->second;
  if (nextPair_ >= COLOR_PAIRS) return -1;
  init_pair(static_cast<short>(nextPair_), static_cast<short>(style.fg),
            static_cast<short>(style.bg));
  pairs_.emplace(key, nextPair_);
  return nextPair_++;
}

void TerminalDisplay::DrawCell(int y, int x, const Cell& cell) {
  CellStyle style = StyleFor(cell.fg, cell.bg, depth_);
  int pair = 0;
  if (depth_ != ColorDepth::Mono) {
    pair = PairFor(style);
    // Out of colour pairs (an 8-colour terminal with few): draw this
    // combination as a monochrome screen would rather than in wrong colours.
    if (pair < 0) {
      pair = 0;
      style = StyleFor(cell.fg, cell.bg, ColorDepth::Mono);
    }
  }
  const Glyph& glyph = glyphs_[cell.ch];
  attr_t attrs = glyph.attrs;
  if (style.bold) attrs |= A_BOLD;
  if (style.reverse) attrs |= A_REVERSE;
  wchar_t text[2] = {glyph.wide, L'\0'};
  cchar_t drawn;
  setcchar(&drawn, text, attrs, static_cast<short>(pair), nullptr);
  mvadd_wch(y, x, &drawn);
}

}  // namespace vocamira
