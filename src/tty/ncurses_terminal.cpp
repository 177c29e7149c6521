#include "tty/ncurses_terminal.h"

#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <stdexcept>
#include <string>
#include <utility>

#include "text/cp437.h"
#include "tty/signals.h"
#include "tty/terminfo.h"
#include "tty/wide_curses.h"

namespace vocamira {
namespace {

// How long curses, and the terminal for a sequence the decoder holds, wait
// for the rest of an escape sequence: short enough that Esc answers at once,
// long enough for a sequence sent in one write.
constexpr int kEscDelayMs = 25;

SCREEN* AsScreen(void* screen) {
  return static_cast<SCREEN*>(screen);
}

// Where the terminal's description gives one of the decoder's known
// sequences a key the program cannot use (xterm's keypad 0 or Ctrl-Up, for
// instance), curses is told to pass its bytes on, so that the decoder's table
// decides what the sequence means. A sequence the decoder drops is left to
// curses: its key is dropped too, and asking curses about all of them would
// be most of the start-up's work.
void LeaveUnusableKeysToDecoder() {
  for (const KnownSequence& known : KnownSequences()) {
    if (!TranslateKey(known.input)) continue;
    std::array<char, 10> bytes{'\033'};
    known.bytes().copy(bytes.data() + 1, known.size);
    int code = key_defined(bytes.data());
    if (code > 0 && !TranslateKey({true, static_cast<std::uint32_t>(code)})) keyok(code, FALSE);
  }
}

bool EnvSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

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

NcursesTerminal::NcursesTerminal() {
  InstallSignalHandlers();
  termios saved{};
  if (tcgetattr(STDOUT_FILENO, &saved) != 0) {
    throw std::runtime_error("standard output is not a terminal");
  }
  // Only the character type: curses needs it for UTF-8 in and out, while a
  // user's LC_NUMERIC would put decimal commas into the printed numbers.
  std::setlocale(LC_CTYPE, "");
  utf8_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  if (!EnvSet("TERM")) {
    throw std::runtime_error("TERM is not set; set it to the type of your terminal");
  }
  SCREEN* screen = newterm(nullptr, stdout, stdin);
  if (screen == nullptr) {
    throw std::runtime_error(std::string("cannot use a terminal of type \"") + std::getenv("TERM") +
                             "\"");
  }
  if (!CanAddressCursor()) {
    endwin();
    delscreen(screen);
    throw std::runtime_error(std::string("a terminal of type \"") + std::getenv("TERM") +
                             "\" cannot place text on the screen");
  }
  screen_ = screen;
  active_ = true;
  PrepareEmergencyRestore(saved);
  SetUpInput();
  SetUpColors();
  BuildGlyphs();
  int colors = depth_ == ColorDepth::Sixteen ? 16 : (depth_ == ColorDepth::Eight ? 8 : 0);
  writer_.emplace(
      CurrentTerminalSequences(colors),
      [depth = depth_](const Cell& cell) { return LookFor(cell, depth); }, glyphBytes_);
  // Curses' own start: the alternate screen, keypad mode, a cleared screen.
  refresh();
  const char* keyLog = std::getenv("VOCAMIRA_KEYLOG");
  if (keyLog != nullptr && *keyLog != '\0') keyLog_ = std::fopen(keyLog, "ae");
}

NcursesTerminal::~NcursesTerminal() {
  Restore();
}

void NcursesTerminal::Restore() {
  if (keyLog_ != nullptr) {
    std::fclose(keyLog_);
    keyLog_ = nullptr;
  }
  if (!active_) return;
  active_ = false;
  DisarmEmergencyRestore();
  // Curses leaves with moves from where it believes the cursor is, in the
  // look it believes is set.
  if (writer_) {
    int row = 0, column = 0;
    getyx(curscr, row, column);
    frame_.clear();
    writer_->HandBack(row, column, frame_);
    Send(frame_);
  }
  endwin();
  delscreen(AsScreen(screen_));
  screen_ = nullptr;
}

void NcursesTerminal::PrepareEmergencyRestore(const termios& shellMode) {
  ArmEmergencyRestore(TerminalRestoreSequence(), shellMode, STDOUT_FILENO);
}

void NcursesTerminal::SetUpInput() {
  cbreak();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  nodelay(stdscr, TRUE);
  set_escdelay(kEscDelayMs);
  LeaveUnusableKeysToDecoder();
  // Ctrl-S would freeze all output until Ctrl-Q; the program has no use for
  // flow control, so both become ordinary keys. Enter must arrive as the
  // carriage return it sends, told apart from Ctrl-J's line feed.
  termios mode{};
  if (tcgetattr(STDOUT_FILENO, &mode) == 0) {
    mode.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR | IGNCR);
    tcsetattr(STDOUT_FILENO, TCSANOW, &mode);
    def_prog_mode();
  }
}

void NcursesTerminal::SetUpColors() {
  bool noColor = EnvSet("NO_COLOR");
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

void NcursesTerminal::BuildGlyphs() {
  for (int byte = 0; byte < 256; ++byte) {
    char32_t ch = Cp437ToUnicode(static_cast<std::uint8_t>(byte));
    Glyph& glyph = glyphs_[byte];
    if (utf8_) {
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

KeyCode NcursesTerminal::WaitKey(const ScreenModel& model) {
  ThrowIfSignalled();
  Render(model);
  return ReadKey(true);
}

KeyCode NcursesTerminal::PollKey(const ScreenModel& model) {
  ThrowIfSignalled();
  Render(model);
  return ReadKey(false);
}

void NcursesTerminal::Show(const ScreenModel& model) {
  ThrowIfSignalled();
  Render(model);
}

KeyCode NcursesTerminal::ReadKey(bool block) {
  for (;;) {
    ThrowIfSignalled();
    if (!keys_.empty()) return Deliver();
    wint_t ch = 0;
    int status = get_wch(&ch);
    if (status == ERR) {
      // The rest of a sequence that the terminal's description lacks may
      // still be on its way; curses waited only along the ones it knows.
      if (decoder_.inSequence() && WaitForInput(kEscDelayMs)) continue;
      if (decoder_.holding()) {
        Take(decoder_.Idle());
        continue;
      }
      if (!block) return {};
      WaitForInput(-1);
      // A wait that a suspend interrupted comes back to a screen curses has
      // drawn; Render notices.
      if (lastModel_ != nullptr) Render(*lastModel_);
      continue;
    }
    Take(decoder_.Feed({status == KEY_CODE_YES, static_cast<std::uint32_t>(ch)}));
  }
}

void NcursesTerminal::Take(const std::vector<TerminalKey>& keys) {
  for (const TerminalKey& key : keys) {
    switch (key.action) {
      case KeyAction::Deliver:
        // Keys pressed while the window is too small to show the screen
        // would act on something the user cannot see.
        if (tooSmall_) {
          LogKey("dropped ", key.key);
        } else {
          keys_.push_back(key.key);
        }
        break;
      case KeyAction::Repaint:
        RepaintAll();
        break;
      case KeyAction::Resize:
        if (lastModel_ != nullptr) Render(*lastModel_);
        break;
    }
  }
}

KeyCode NcursesTerminal::Deliver() {
  KeyCode key = keys_.front();
  keys_.pop_front();
  LogKey("", key);
  return key;
}

void NcursesTerminal::LogKey(const char* prefix, const KeyCode& key) {
  if (keyLog_ == nullptr) return;
  std::fputs(prefix, keyLog_);
  for (std::size_t i = 0; i < key.bytes().size(); ++i) {
    std::fprintf(keyLog_, i == 0 ? "%u" : " %u", static_cast<unsigned>(key.Byte(i)));
  }
  std::fputc('\n', keyLog_);
  std::fflush(keyLog_);
}

bool NcursesTerminal::WaitForInput(int timeoutMs) {
  int wake = SignalWakeFd();
  pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {wake, POLLIN, 0}};
  int ready = poll(fds, wake >= 0 ? 2 : 1, timeoutMs);
  if (ready == 0) return false;
  if (ready < 0) {
    if (errno == EINTR) return true;
    throw std::runtime_error(std::string("cannot wait for the keyboard: ") + std::strerror(errno));
  }
  if (wake >= 0 && fds[1].revents != 0) DrainSignalWake();
  // A terminal that went away reports hang-up, or input that reads as
  // nothing; either way no key will ever come, so the program ends as if
  // hung up rather than waiting or spinning.
  if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) throw EndedBySignal{SIGHUP};
  if (fds[0].revents & POLLIN) {
    int waiting = 0;
    if (ioctl(STDIN_FILENO, FIONREAD, &waiting) == 0 && waiting == 0) {
      throw EndedBySignal{SIGHUP};
    }
  }
  return true;
}

void NcursesTerminal::ThrowIfSignalled() {
  if (TakeResize()) ApplyResize();
  if (int signal = PendingSignal()) throw EndedBySignal{signal};
}

void NcursesTerminal::ApplyResize() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) return;
  resize_term(size.ws_row, size.ws_col);
  // The terminal may have rearranged or dropped what it showed.
  RepaintAll();
}

void NcursesTerminal::RepaintAll() {
  cursesCleared_ = false;
  writer_->Forget();
  laidOutLines_ = laidOutColumns_ = -1;
  if (lastModel_ != nullptr) Render(*lastModel_);
}

void NcursesTerminal::Render(const ScreenModel& model) {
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
  // never runs across the screen.
  if (!model.cursorVisible()) curs_set(0);
  Send(frame_);
  if (model.cursorVisible()) curs_set(1);
  MarkFirstCell(model.At(1, 1), top, left);
}

void NcursesTerminal::RenderTooSmall() {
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

void NcursesTerminal::Send(const std::string& bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    ssize_t written = write(STDOUT_FILENO, bytes.data() + sent, bytes.size() - sent);
    if (written > 0) {
      sent += static_cast<std::size_t>(written);
    } else if (written < 0 && errno == EAGAIN) {
      pollfd out{STDOUT_FILENO, POLLOUT, 0};
      poll(&out, 1, -1);
    } else if (written == 0 || errno != EINTR) {
      // A terminal that went away (or takes nothing): the wait for a key
      // finds the hang-up.
      return;
    }
  }
}

// Curses keeps a copy of the screen's first cell (as the screen it would
// draw itself), so that its own drawing after a suspend leaves a trace in
// the screen it believes the terminal shows.
void NcursesTerminal::MarkFirstCell(const Cell& cell, int top, int left) {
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
bool NcursesTerminal::CursesHasDrawn(int top, int left) {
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

int NcursesTerminal::PairFor(const CellStyle& style) {
  int key = style.fg * 16 + style.bg;
  auto found = pairs_.find(key);
  if (found != pairs_.end()) return found->second;
  if (nextPair_ >= COLOR_PAIRS) return -1;
  init_pair(static_cast<short>(nextPair_), static_cast<short>(style.fg),
            static_cast<short>(style.bg));
  pairs_.emplace(key, nextPair_);
  return nextPair_++;
}

void NcursesTerminal::DrawCell(int y, int x, const Cell& cell) {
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
