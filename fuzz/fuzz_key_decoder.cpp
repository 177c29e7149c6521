// Any input from the terminal, as curses hands it over: every key the decoder
// delivers is a key the screens know how to read, it never makes more keys
// than it was given inputs, and it never stays in the middle of a sequence
// once the input has stopped.
#include <cstdint>
#include <cstdlib>

#include "tty/key_decoder.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

std::size_t CheckKeys(const std::vector<vocamira::TerminalKey>& keys) {
  for (const auto& key : keys) {
    if (key.action != vocamira::KeyAction::Deliver) continue;
    Check(key.key.IsChar() || key.key.IsExtended());
    if (key.key.IsExtended()) Check(key.key.Byte(0) == 0);
  }
  return keys.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vocamira::KeyDecoder decoder;
  std::size_t inputs = 0;
  std::size_t keys = 0;
  // Three bytes make one input: a function-key flag and a 16-bit value.
  for (std::size_t i = 0; i + 3 <= size; i += 3) {
    vocamira::CursesInput input{(data[i] & 1) != 0,
                                static_cast<std::uint32_t>(data[i + 1] | data[i + 2] << 8)};
    if ((data[i] & 2) != 0) input.value |= 0x10000u * (data[i] >> 2);  // wide characters too
    ++inputs;
    keys += CheckKeys(decoder.Feed(input));
    if ((data[i] & 0x80) != 0) keys += CheckKeys(decoder.Idle());
    Check(keys <= inputs);
  }
  keys += CheckKeys(decoder.Idle());
  Check(keys <= inputs);
  Check(!decoder.holding());
  return 0;
}
