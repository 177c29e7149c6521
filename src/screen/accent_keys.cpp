#include "screen/accent_keys.h"

#include <array>

#include "screen/key_code.h"

namespace vocamira {
namespace {

constexpr std::uint8_t F(int n) {
  return static_cast<std::uint8_t>(keys::kF1 + n - 1);
}

constexpr std::array kTable{
    AccentKey{1, F(1), " <F1>=", 135},
    AccentKey{1, F(2), "   <F2>=", 131},
    AccentKey{1, F(3), "   <F3>=", 133},
    AccentKey{1, F(4), "   <F4>=", 160},
    AccentKey{1, F(5), "   <F5>=", 130},
    AccentKey{1, F(6), "   <F6>=", 136},
    AccentKey{1, F(7), " <F7>=", 138},
    AccentKey{1, F(8), "   <F8>=", 139},
    AccentKey{1, F(9), "   <F9>=", 140},
    AccentKey{1, F(10), "   <F10>=", 147},
    AccentKey{1, keys::kAltF1, "   <Alt-F1>=", 151},
    AccentKey{1, keys::kAltF2, "   <Alt-F2>=", 150},
    AccentKey{2, F(1), "        <F1>=", 132},
    AccentKey{2, F(2), "   <F2>=", 148},
    AccentKey{2, F(3), "   <F3>=", 129},
    AccentKey{2, F(4), "   <F4>=", 225},
    AccentKey{3, F(1), "   <F1>=", 133},
    AccentKey{3, F(2), "   <F2>=", 138},
    AccentKey{3, F(3), "   <F3>=", 141},
    AccentKey{3, F(4), "   <F4>=", 149},
    AccentKey{3, F(5), "   <F5>=", 151},
    AccentKey{4, F(1), "<F1>=", 160},
    AccentKey{4, F(2), "   <F2>=", 130},
    AccentKey{4, F(3), "   <F3>=", 161},
    AccentKey{4, F(4), "   <F4>=", 162},
    AccentKey{4, F(5), "   <F5>=", 163},
    AccentKey{4, F(6), "   <F6>=", 129},
    AccentKey{4, F(7), "   <F7>=", 164},
    AccentKey{4, F(8), "   <F8>=", 168},
};

}  // namespace

std::span<const AccentKey> AccentKeyTable() {
  return kTable;
}

std::optional<std::uint8_t> AccentLetter(int language, std::uint8_t scan) {
  for (const AccentKey& key : kTable) {
    if (key.language == language && key.scan == scan) return key.letter;
  }
  return std::nullopt;
}

}  // namespace vocamira
