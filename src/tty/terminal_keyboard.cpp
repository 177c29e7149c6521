#include "tty/terminal_keyboard.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

#include "tty/key_sequences.h"
#include "tty/signals.h"
#include "tty/wide_curses.h"

namespace vocamira {
namespace {

// How long curses, and the terminal for a sequence the decoder holds, wait
// for the rest of an escape sequence: short enough that Esc answers at once,
// long enough for a sequence sent in one write.
constexpr int kEscDelayMs = 25;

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

}  // namespace

TerminalKeyboard::TerminalKeyboard(TerminalDisplay& display) : display_(display) {
  SetUpInput();
  const char* keyLog = std::getenv("VOCAMIRA_KEYLOG");
  if (keyLog != nullptr && *keyLog != '\0') keyLog_ = std::fopen(keyLog, "ae");
}

TerminalKeyboard::~TerminalKeyboard() {
  CloseLog();
}

void TerminalKeyboard::CloseLog() {
  if (keyLog_ == nullptr) return;
  std::fclose(keyLog_);
  keyLog_ = nullptr;
}

void TerminalKeyboard::SetUpInput() {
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

KeyCode TerminalKeyboard::ReadKey(bool block) {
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
      // drawn; the display notices.
      display_.Redraw();
      continue;
    }
    Take(decoder_.Feed({status == KEY_CODE_YES, static_cast<std::uint32_t>(ch)}));
  }
}

void TerminalKeyboard::Take(const std::vector<TerminalKey>& keys) {
  for (const TerminalKey& key : keys) {
    switch (key.action) {
      case KeyAction::Deliver:
        // Keys pressed while the window is too small to show the screen
        // would act on something the user cannot see.
        if (!display_.ShowsScreen()) {
          LogKey("dropped ", key.key);
        } else {
          keys_.push_back(key.key);
        }
        break;
      case KeyAction::Repaint:
        display_.RepaintAll();
        break;
      case KeyAction::Resize:
        display_.Redraw();
        break;
    }
  }
}

KeyCode TerminalKeyboard::Deliver() {
  KeyCode key = keys_.front();
  keys_.pop_front();
  LogKey("", key);
  return key;
}

void TerminalKeyboard::LogKey(const char* prefix, const KeyCode& key) {
  if (keyLog_ == nullptr) return;
  std::fputs(prefix, keyLog_);
  for (std::size_t i = 0; i < key.bytes().size(); ++i) {
    std::fprintf(keyLog_, i == 0 ? "%u" : " %u", static_cast<unsigned>(key.Byte(i)));
  }
  std::fputc('\n', keyLog_);
  std::fflush(keyLog_);
}

bool TerminalKeyboard::WaitForInput(int timeoutMs) {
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

void TerminalKeyboard::ThrowIfSignalled() {
  if (TakeResize()) ApplyResize();
  if (int signal = PendingSignal()) throw EndedBySignal{signal};
}

void TerminalKeyboard::ApplyResize() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) return;
  resize_term(size.ws_row, size.ws_col);
  // The terminal may have rearranged or dropped what it showed.
  display_.RepaintAll();
}

}  // namespace vocamira
