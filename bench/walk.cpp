#include "walk.h"

#include <stdexcept>

#include "app/app.h"
#include "frame_bound.h"
#include "screen/scripted_terminal.h"
#include "shell/program.h"

namespace vocamira::bench {
namespace {

struct NamedKey {
  const char* name;
  KeyCode key;
  const char* sequence;
};

const NamedKey kNamedKeys[] = {
    {"Enter", KeyCode::Char(keys::kEnter), "\r"},
    {"Esc", KeyCode::Char(keys::kEsc), "\033"},
    {"Backspace", KeyCode::Char(keys::kBackspace), "\177"},
    {"F1", KeyCode::Extended(keys::kF1), "\033OP"},
};

// Every frame the program hands to the terminal (each wait, poll and show)
// is counted; a key taken ends the step it belongs to.
class CountingTerminal : public Terminal {
 public:
  CountingTerminal(const std::vector<WalkKey>& walk, bool color, FrameBytes frameBytes)
      : scripted_(color), frameBytes_(std::move(frameBytes)) {
    for (const WalkKey& key : walk) scripted_.Type(key.key);
    steps_.push_back(0);
  }

  KeyCode WaitKey(const ScreenModel& model) override {
    steps_.back() += frameBytes_(model);
    KeyCode key = scripted_.WaitKey(model);
    steps_.push_back(0);
    return key;
  }
  KeyCode PollKey(const ScreenModel& model) override {
    steps_.back() += frameBytes_(model);
    return scripted_.PollKey(model);
  }
  void Show(const ScreenModel& model) override { steps_.back() += frameBytes_(model); }
  bool HasColor() const override { return scripted_.HasColor(); }

  std::vector<std::size_t> steps() const { return steps_; }

 private:
  ScriptedTerminal scripted_;
  FrameBytes frameBytes_;
  std::vector<std::size_t> steps_;
};

}  // namespace

std::vector<WalkKey> Keys(const std::vector<std::string>& names) {
  std::vector<WalkKey> keys;
  for (const std::string& name : names) {
    bool found = false;
    for (const NamedKey& named : kNamedKeys) {
      if (name == named.name) {
        keys.push_back({name, named.key, named.sequence});
        found = true;
      }
    }
    if (found) continue;
    for (char c : name) {
      keys.push_back(
          {std::string(1, c), KeyCode::Char(static_cast<std::uint8_t>(c)), std::string(1, c)});
    }
  }
  return keys;
}

std::vector<WalkKey> FixedWalk() {
  return Keys({"Enter",     "1",     "2",     "5",      "m",     "a",     "Backspace",
               "Backspace", "F1",    "Esc",   "maison", "Enter", "Enter", "Esc",
               "Esc",       "1",     "1",     "maison", "Enter", "2",     "2",
               "la",        "Enter", "Enter", "x",      "Enter", "Enter"});
}

std::vector<std::size_t> BytesPerStep(const std::vector<WalkKey>& walk, long secondsSinceMidnight,
                                      bool color, const FrameBytes& frameBytes) {
  CountingTerminal terminal(walk, color, frameBytes);
  App app(terminal, color);
  app.secondsSinceMidnight = [secondsSinceMidnight] { return secondsSinceMidnight; };
  try {
    RunProgram(app);
  } catch (const ScriptEnded&) {
  }
  std::vector<std::size_t> steps = terminal.steps();
  if (steps.size() != walk.size() + 1) {
    throw std::runtime_error("the walk ended early: the program took " +
                             std::to_string(steps.size() - 1) + " of " +
                             std::to_string(walk.size()) + " keys");
  }
  return steps;
}

std::vector<std::size_t> BoundPerStep(const std::vector<WalkKey>& walk, long secondsSinceMidnight) {
  FrameBound bound;
  return BytesPerStep(walk, secondsSinceMidnight, true,
                      [&bound](const ScreenModel& model) { return bound.Show(model); });
}

}  // namespace vocamira::bench
