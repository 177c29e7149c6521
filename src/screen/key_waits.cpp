#include "screen/key_waits.h"

namespace vocamira {

EnterOrEsc WaitEnterOrEsc(App& app) {
  for (;;) {
    KeyCode key = app.screen.WaitKey();
    if (key.Is(keys::kEnter)) return EnterOrEsc::Enter;
    if (key.Is(keys::kEsc)) return EnterOrEsc::Esc;
  }
}

}  // namespace vocamira
