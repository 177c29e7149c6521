#pragma once

#include <deque>
#include <functional>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "screen/terminal.h"

namespace vocamira {

// Thrown when the program waits for a key after the script has run out; a
// test catches it and then inspects the screen.
struct ScriptEnded {};

// A terminal for tests: keys come from a list, the screen stays in the model.
class ScriptedTerminal : public Terminal {
 public:
  explicit ScriptedTerminal(bool color = true) : color_(color) {}

  // Keys the user presses, each one when the program waits for a key.
  void Type(const KeyCode& key) { script_.push_back({key, false}); }
  void Type(std::initializer_list<KeyCode> keys);
  // Plain characters, one key each.
  void TypeText(std::string_view text);
  // A key pressed while the program is busy: the next poll sees it.
  void TypeAhead(const KeyCode& key) { script_.push_back({key, true}); }

  KeyCode WaitKey(const ScreenModel& model) override;
  KeyCode PollKey(const ScreenModel& model) override;
  void Show(const ScreenModel& model) override;
  bool HasColor() const override { return color_; }

  std::size_t keysLeft() const { return script_.size(); }
  int shows() const { return shows_; }
  int waits() const { return waits_; }
  // Called with the model every time the program waits for a key.
  std::function<void(const ScreenModel&)> onWait;
  // Called with the model every time a screen is shown at once.
  std::function<void(const ScreenModel&)> onShow;
  // Called with the model every time a real terminal would draw it: each
  // wait for a key, poll and show, before the hooks above.
  std::function<void(const ScreenModel&)> onFrame;

 private:
  struct Step {
    KeyCode key;
    bool typedAhead;
  };
  std::deque<Step> script_;
  bool color_;
  int shows_ = 0;
  int waits_ = 0;
};

}  // namespace vocamira
