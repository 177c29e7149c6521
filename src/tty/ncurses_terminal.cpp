#include "tty/ncurses_terminal.h"

#include <langinfo.h>
#include <termios.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

#include "tty/signals.h"
#include "tty/terminfo.h"
#include "tty/wide_curses.h"

namespace vocamira {
namespace {

SCREEN* AsScreen(void* screen) {
  return static_cast<SCREEN*>(screen);
}

bool EnvSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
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
  bool utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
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
  ArmEmergencyRestore(TerminalRestoreSequence(), saved, STDOUT_FILENO);
  display_.emplace(utf8, EnvSet("NO_COLOR"));
  keyboard_.emplace(*display_);
  // Curses' own start: the alternate screen, keypad mode, a cleared screen.
  refresh();
}

NcursesTerminal::~NcursesTerminal() {
  Restore();
}

void NcursesTerminal::Restore() {
  if (keyboard_) keyboard_->CloseLog();
  if (!active_) return;
  active_ = false;
  DisarmEmergencyRestore();
  if (display_) display_->HandBack();
  endwin();
  delscreen(AsScreen(screen_));
  screen_ = nullptr;
}

KeyCode NcursesTerminal::WaitKey(const ScreenModel& model) {
  keyboard_->ThrowIfSignalled();
  display_->Render(model);
  return keyboard_->ReadKey(true);
}

KeyCode NcursesTerminal::PollKey(const ScreenModel& model) {
  keyboard_->ThrowIfSignalled();
  display_->Render(model);
  return keyboard_->ReadKey(false);
}

void NcursesTerminal::Show(const ScreenModel& model) {
  keyboard_->ThrowIfSignalled();
  display_->Render(model);
}

}  // namespace vocamira
