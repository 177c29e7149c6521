#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "screen/screen.h"

namespace vocamira {

// The waits for a key that the screens share. Each one shows the screen (the
// terminal renders the model at every wait) and reads keys until one it takes
// comes; every other key, extended keys included, is ignored.

// One of the characters of `choices` ("\r" is Enter, "\x1b" Esc): the key
// must be that character alone, so an extended key never matches.
std::uint8_t ChooseFromMenu(Screen& screen, std::string_view choices);

void WaitForEsc(Screen& screen);

enum class EnterOrEsc { Enter, Esc };
EnterOrEsc WaitEnterOrEsc(Screen& screen);

}  // namespace vocamira
