#pragma once

// The fixed walk through the program that the bytes per frame are measured
// on, and its lower bound from the screens the program draws in-process.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "screen/key_code.h"
#include "screen/screen_model.h"

namespace vocamira::bench {

struct WalkKey {
  std::string name;      // as a report shows it
  KeyCode key;           // as the program sees it
  std::string sequence;  // as a tmux-256color terminal sends it
};

// The keys as typed: letters and digits as themselves, and the names
// Enter, Esc, Backspace and F1.
std::vector<WalkKey> Keys(const std::vector<std::string>& names);

// start; Enter 1 2 5; m a Backspace Backspace; F1 Esc; maison Enter Enter
// Esc Esc; 1 1 maison Enter 2 2; l a Enter Enter; x Enter Enter.
std::vector<WalkKey> FixedWalk();

// The bytes that take a terminal to the next frame the program hands over.
using FrameBytes = std::function<std::size_t(const ScreenModel&)>;

// Runs the whole program in-process in the current directory with the keys
// of the walk and the clock at `secondsSinceMidnight`, on a display with
// colours or without, and returns the bytes of each step: [0] up to the
// first wait for a key, [i] from key i to the next wait.
std::vector<std::size_t> BytesPerStep(const std::vector<WalkKey>& walk, long secondsSinceMidnight,
                                      bool color, const FrameBytes& frameBytes);

// The lower bound of the bytes for each step (frame_bound.h), in colour.
std::vector<std::size_t> BoundPerStep(const std::vector<WalkKey>& walk, long secondsSinceMidnight);

}  // namespace vocamira::bench
