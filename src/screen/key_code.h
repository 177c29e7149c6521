#pragma once

#include <cstdint>
#include <string>

namespace vocamira {

// A key as the screens see it: nothing, one character, or a zero character
// followed by the scan code of an extended key (function keys, arrows, ...).
class KeyCode {
 public:
  KeyCode() = default;
  static KeyCode Char(std::uint8_t c) { return KeyCode(std::string(1, static_cast<char>(c))); }
  static KeyCode Extended(std::uint8_t scan) {
    return KeyCode(std::string{'\0', static_cast<char>(scan)});
  }

  bool empty() const { return bytes_.empty(); }
  bool IsExtended() const { return bytes_.size() == 2; }
  bool IsChar() const { return bytes_.size() == 1; }
  bool Is(std::uint8_t c) const { return IsChar() && Byte(0) == c; }
  bool IsExtended(std::uint8_t scan) const { return IsExtended() && Byte(1) == scan; }
  // Either case of a letter, as the menus that take "E" or "e" do.
  bool IsLetter(char upper) const;
  std::uint8_t Byte(std::size_t i) const { return static_cast<std::uint8_t>(bytes_[i]); }
  std::uint8_t ScanCode() const { return Byte(1); }
  // True for control characters and for every extended key (its first byte is zero).
  bool SortsBelowBlank() const { return !empty() && Byte(0) < 32; }
  const std::string& bytes() const { return bytes_; }

  bool operator==(const KeyCode&) const = default;

 private:
  explicit KeyCode(std::string bytes) : bytes_(std::move(bytes)) {}
  std::string bytes_;
};

namespace keys {
inline constexpr std::uint8_t kEnter = 13;
inline constexpr std::uint8_t kEsc = 27;
inline constexpr std::uint8_t kBackspace = 8;
inline constexpr std::uint8_t kTab = 9;

// Scan codes of the extended keys.
inline constexpr std::uint8_t kF1 = 59;  // F1..F10 are 59..68
inline constexpr std::uint8_t kF10 = 68;
inline constexpr std::uint8_t kAltF1 = 104;
inline constexpr std::uint8_t kAltF2 = 105;
inline constexpr std::uint8_t kHome = 71;
inline constexpr std::uint8_t kUp = 72;
inline constexpr std::uint8_t kPageUp = 73;
inline constexpr std::uint8_t kLeft = 75;
inline constexpr std::uint8_t kRight = 77;
inline constexpr std::uint8_t kEnd = 79;
inline constexpr std::uint8_t kDown = 80;
inline constexpr std::uint8_t kPageDown = 81;
inline constexpr std::uint8_t kInsert = 82;
inline constexpr std::uint8_t kDelete = 83;
inline constexpr std::uint8_t kF11 = 133;
inline constexpr std::uint8_t kF12 = 134;
inline constexpr std::uint8_t kShiftTab = 15;
}  // namespace keys

inline bool KeyCode::IsLetter(char upper) const {
  return IsChar() && (Byte(0) == static_cast<std::uint8_t>(upper) ||
                      Byte(0) == static_cast<std::uint8_t>(upper - 'A' + 'a'));
}

}  // namespace vocamira
