#include "screen/scripted_terminal.h"

namespace vocamira {

void ScriptedTerminal::Type(std::initializer_list<KeyCode> keys) {
  for (const auto& key : keys) Type(key);
}

void ScriptedTerminal::TypeText(std::string_view text) {
  for (char c : text) Type(KeyCode::Char(static_cast<std::uint8_t>(c)));
}

KeyCode ScriptedTerminal::WaitKey(const ScreenModel& model) {
  ++waits_;
  if (onFrame) onFrame(model);
  if (onWait) onWait(model);
  if (script_.empty()) throw ScriptEnded{};
  KeyCode key = script_.front().key;
  script_.pop_front();
  return key;
}

KeyCode ScriptedTerminal::PollKey(const ScreenModel& model) {
  Show(model);
  if (script_.empty() || !script_.front().typedAhead) return KeyCode{};
  KeyCode key = script_.front().key;
  script_.pop_front();
  return key;
}

void ScriptedTerminal::Show(const ScreenModel& model) {
  ++shows_;
  if (onFrame) onFrame(model);
  if (onShow) onShow(model);
}

}  // namespace vocamira
