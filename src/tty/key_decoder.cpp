#include "tty/key_decoder.h"

#include <array>

#include "screen/cp437.h"
#include "tty/wide_curses.h"

namespace vocamira {
namespace {

struct NamedKey {
  int curses;
  std::uint8_t scan;
};

// Curses' own codes for the editing and cursor keys, the keypad included.
constexpr std::array<NamedKey, 18> kNamedKeys{{
    {KEY_UP, keys::kUp},
    {KEY_DOWN, keys::kDown},
    {KEY_LEFT, keys::kLeft},
    {KEY_RIGHT, keys::kRight},
    {KEY_HOME, keys::kHome},
    {KEY_END, keys::kEnd},
    {KEY_PPAGE, keys::kPageUp},
    {KEY_NPAGE, keys::kPageDown},
    {KEY_IC, keys::kInsert},
    {KEY_DC, keys::kDelete},
    {KEY_BTAB, keys::kShiftTab},
    {KEY_A1, keys::kHome},
    {KEY_A3, keys::kPageUp},
    {KEY_B2, 76},  // keypad centre
    {KEY_C1, keys::kEnd},
    {KEY_C3, keys::kPageDown},
    // A VT220 keyboard has Find and Select where a PC has Home and End.
    {KEY_FIND, keys::kHome},
    {KEY_SELECT, keys::kEnd},
}};

// Terminal descriptions number the modified function keys in blocks of
// twelve: F13-F24 are Shift-F1..F12, F25-F36 Ctrl, F37-F48 Ctrl-Shift and
// F49-F60 Alt. The PC gives F1-F10 and F11-F12 of each block separate runs
// of scan codes; 0 marks a combination the PC keyboard has no code for.
struct FunctionBlock {
  std::uint8_t f1;   // scan code of F1 in this block
  std::uint8_t f11;  // scan code of F11 in this block
};
constexpr std::array<FunctionBlock, 5> kFunctionBlocks{{
    {keys::kF1, keys::kF11},  // plain
    {84, 135},                // Shift
    {94, 137},                // Ctrl
    {0, 0},                   // Ctrl-Shift
    {keys::kAltF1, 139},      // Alt
}};

std::optional<std::uint8_t> FunctionKeyScan(int number) {
  if (number < 1 || number > 60) return std::nullopt;
  const FunctionBlock& block = kFunctionBlocks[(number - 1) / 12];
  int inBlock = (number - 1) % 12;  // 0 for F1 .. 11 for F12
  if (block.f1 == 0) return std::nullopt;
  int scan = inBlock < 10 ? block.f1 + inBlock : block.f11 + (inBlock - 10);
  return static_cast<std::uint8_t>(scan);
}

TerminalKey Deliver(KeyCode key) {
  return {KeyAction::Deliver, key};
}

std::optional<TerminalKey> TranslateFunctionKey(int code) {
  if (code == KEY_RESIZE) return TerminalKey{KeyAction::Resize, {}};
  if (code == KEY_ENTER) return Deliver(KeyCode::Char(keys::kEnter));
  if (code == KEY_BACKSPACE) return Deliver(KeyCode::Char(keys::kBackspace));
  if (code >= KEY_F(1) && code <= KEY_F(60)) {
    if (auto scan = FunctionKeyScan(code - KEY_F0)) return Deliver(KeyCode::Extended(*scan));
    return std::nullopt;
  }
  for (const NamedKey& named : kNamedKeys) {
    if (named.curses == code) return Deliver(KeyCode::Extended(named.scan));
  }
  return std::nullopt;
}

constexpr std::uint32_t kCtrlL = 12;
constexpr std::uint32_t kLineFeed = 10;
constexpr std::uint32_t kDel = 127;

std::optional<TerminalKey> TranslateCharacter(std::uint32_t ch) {
  if (ch == kLineFeed || ch == keys::kEnter) return Deliver(KeyCode::Char(keys::kEnter));
  if (ch == kDel || ch == keys::kBackspace) return Deliver(KeyCode::Char(keys::kBackspace));
  if (ch == kCtrlL) return TerminalKey{KeyAction::Repaint, {}};
  // A lone zero byte would read as the first half of an extended key.
  if (ch == 0) return std::nullopt;
  if (ch < 32) return Deliver(KeyCode::Char(static_cast<std::uint8_t>(ch)));
  if (auto byte = UnicodeToCp437(static_cast<char32_t>(ch))) {
    return Deliver(KeyCode::Char(*byte));
  }
  return std::nullopt;
}

constexpr std::uint32_t kEscChar = keys::kEsc;

bool IsCsiFinal(std::uint32_t ch) {
  return ch >= 0x40 && ch <= 0x7E;
}

std::vector<TerminalKey> AsList(std::optional<TerminalKey> key) {
  if (!key) return {};
  return {*key};
}

}  // namespace

std::optional<TerminalKey> TranslateKey(CursesInput input) {
  if (input.functionKey) return TranslateFunctionKey(static_cast<int>(input.value));
  return TranslateCharacter(input.value);
}

std::vector<TerminalKey> KeyDecoder::FeedGround(CursesInput input) {
  if (!input.functionKey && input.value == kEscChar) {
    state_ = State::AfterEsc;
    return {};
  }
  return AsList(TranslateKey(input));
}

std::vector<TerminalKey> KeyDecoder::Feed(CursesInput input) {
  switch (state_) {
    case State::Ground:
      return FeedGround(input);
    case State::AfterEsc: {
      state_ = State::Ground;
      if (input.functionKey) {
        int code = static_cast<int>(input.value);
        if (code >= KEY_F(1) && code <= KEY_F(12)) {
          return AsList(TranslateKey({true, static_cast<std::uint32_t>(code + 48)}));
        }
        if (code != KEY_RESIZE) return {};  // Alt with a key the program has no use for
      } else if (input.value == '[') {
        state_ = State::InCsi;
        return {};
      } else if (input.value == 'O') {
        state_ = State::InSs3;
        return {};
      }
      // Esc typed ahead of another key: both count, in order.
      std::vector<TerminalKey> out{Deliver(KeyCode::Char(keys::kEsc))};
      for (const TerminalKey& key : FeedGround(input)) out.push_back(key);
      return out;
    }
    case State::InCsi:
      if (input.functionKey) {
        state_ = State::Ground;
        return FeedGround(input);
      }
      if (IsCsiFinal(input.value)) state_ = State::Ground;
      return {};
    case State::InSs3:
      state_ = State::Ground;
      if (input.functionKey) return FeedGround(input);
      return {};
  }
  return {};
}

std::vector<TerminalKey> KeyDecoder::Idle() {
  State was = state_;
  state_ = State::Ground;
  if (was == State::AfterEsc) return {Deliver(KeyCode::Char(keys::kEsc))};
  return {};
}

}  // namespace vocamira
