#pragma once

#include <string>
#include <string_view>

namespace vocamira {

// A name or an argument (UTF-8, as the user typed it or as a file holds
// it) as a message may repeat it on a terminal. A control character would
// act on the terminal instead of being seen: ESC could retitle or clear it,
// BEL ring it. So each C0 control character (a line end and a tab too),
// DEL and each C1 control character (U+0080 to U+009F) becomes "?", and so
// does each byte that is not part of valid UTF-8, since a lone byte 0x9B
// is the one-byte CSI of the terminals that take 8-bit controls. Every
// other character stays as it is.
std::string ShownArgument(std::string_view text);

}  // namespace vocamira
