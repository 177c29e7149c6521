#include "screen/key_waits.h"

namespace vocamira {

std::uint8_t ChooseFromMenu(Screen& screen, std::string_view choices) {
  for (;;) {
    KeyCode key = screen.WaitKey();
    if (key.empty()) continue;
    if (key.IsChar() && choices.find(static_cast<char>(key.Byte(0))) != std::string_view::npos) {
      return key.Byte(0);
    }
  }
}

void WaitForEsc(Screen& screen) {
  ChooseFromMenu(screen, "\x1b");
}

EnterOrEsc WaitEnterOrEsc(Screen& screen) {
  return ChooseFromMenu(screen, "\r\x1b") == keys::kEnter ? EnterOrEsc::Enter : EnterOrEsc::Esc;
}

}  // namespace vocamira
