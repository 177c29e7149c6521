/*
 * Copies UTF-8 text one character at a time, putting a question mark for whatever is unfit to
 * print.
 */
#include "text/shown_argument.h"

#include "text/cp437.h"

namespace vocamira {
namespace {

bool IsControl(char32_t ch) {
  return ch < 0x20 || (ch >= 0x7F && ch <= 0x9F);
}

}  // namespace

std::string ShownArgument(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  while (!text.empty()) {
    std::size_t length = 1;
    std::optional<char32_t> ch = Utf8DecodeOne(text, length);
    // Skipping just one byte lets valid characters right after it survive.
    if (!ch) length = 1;
    if (!ch || IsControl(*ch)) {
      shown += '?';
    } else {
      shown.append(text.substr(0, length));
    }
    text.remove_prefix(length);
  }
  return shown;
}

}  // namespace vocamira
