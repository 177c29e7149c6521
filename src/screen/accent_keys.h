#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace vocamira {

// One accented key of a language: the extended key's scan code, the label the
// legend writes in front of the letter, and the code page 437 letter.
struct AccentKey {
  int language;  // LanguageNumber: 1 French, 2 German, 3 Italian, 4 Spanish
  std::uint8_t scan;
  const char* label;
  std::uint8_t letter;
};

// Every language's rows, in legend order.
std::span<const AccentKey> AccentKeyTable();

// The letter an extended key types in a language, if it types one there.
std::optional<std::uint8_t> AccentLetter(int language, std::uint8_t scan);

}  // namespace vocamira
