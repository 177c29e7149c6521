#include "tty/ncurses_terminal.h"

#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <stdexcept>
#include <string>

#include "screen/cp437.h"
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
// decides what the sequence means.
void LeaveUnusableKeysToDecoder() {
  for (const KnownSequence& known : KnownSequences()) {
    std::string bytes = "\033" + known.bytes;
    int code = key_defined(bytes.c_str());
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
        clearok(curscr, TRUE);
        if (lastModel_ != nullptr) Render(*lastModel_);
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
  clearok(curscr, TRUE);
  if (lastModel_ != nullptr) Render(*lastModel_);
}

void NcursesTerminal::Render(const ScreenModel& model) {
  lastModel_ = &model;
  if (LINES < kRows || COLS < kColumns) {
    RenderTooSmall();
    return;
  }
  if (tooSmall_ || LINES != laidOutLines_ || COLS != laidOutColumns_) {
    erase();
    tooSmall_ = false;
    laidOutLines_ = LINES;
    laidOutColumns_ = COLS;
  }
  int top = (LINES - kRows) / 2;
  int left = (COLS - kColumns) / 2;
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      DrawCell(top + row - 1, left + column - 1, model.At(row, column));
    }
  }
  if (model.cursorVisible()) {
    curs_set(1);
    // Column 81 means the last print filled the row; the cursor waits at its end.
    move(top + std::clamp(model.row(), 1, kRows) - 1,
         left + std::clamp(model.column(), 1, kColumns) - 1);
  } else {
    curs_set(0);
  }
  refresh();
}

void NcursesTerminal::RenderTooSmall() {
  tooSmall_ = true;
  laidOutLines_ = laidOutColumns_ = -1;
  std::string message = "Please make the window at least 80x25 (it is " + std::to_string(COLS) +
                        "x" + std::to_string(LINES) + ").";
  erase();
  int column = std::max(0, (COLS - static_cast<int>(message.size())) / 2);
  mvaddnstr(LINES / 2, column, message.c_str(), COLS);
  curs_set(0);
  refresh();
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
