#include "platform/text_job.h"

#include <cstdint>

#include "text/cp437.h"

namespace vocamira {
namespace {

bool IsControlByte(std::uint8_t byte) {
  return byte < 32 || byte == 127;
}

}  // namespace

std::string ToSpoolerText(std::string_view printerLines) {
  std::string text;
  text.reserve(printerLines.size() + printerLines.size() / 4);
  for (std::size_t i = 0; i < printerLines.size(); ++i) {
    auto byte = static_cast<std::uint8_t>(printerLines[i]);
    if (byte == '\r' && i + 1 < printerLines.size() && printerLines[i + 1] == '\n') {
      text += '\n';
      ++i;
    } else if (IsControlByte(byte)) {
      text += ' ';
    } else if (byte < 128) {
      text += static_cast<char>(byte);
    } else {
      text += Utf8Encode(Cp437ToUnicode(byte));
    }
  }
  return text;
}

}  // namespace vocamira
