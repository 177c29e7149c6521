#include "tty/key_decoder.h"

#include <array>
#include <string>
#include <utility>

#include "text/cp437.h"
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
  return {KeyAction::Deliver, std::move(key)};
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
constexpr std::uint32_t kDel = 127;

// The Enter key sends a carriage return (the terminal is set so that it
// arrives as one); a line feed is Ctrl-J, a control character like the
// others.
std::optional<TerminalKey> TranslateCharacter(std::uint32_t ch) {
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
// The terminal descriptions number Alt-F1 as F49.
constexpr std::uint32_t kAltOffset = 48;

bool IsPlainFunctionKey(CursesInput input) {
  return input.functionKey && input.value >= static_cast<std::uint32_t>(KEY_F(1)) &&
         input.value <= static_cast<std::uint32_t>(KEY_F(12));
}

void Append(std::vector<TerminalKey>& out, std::optional<TerminalKey> key) {
  if (key) out.push_back(*key);
}

}  // namespace

std::optional<TerminalKey> TranslateKey(CursesInput input) {
  if (input.functionKey) return TranslateFunctionKey(static_cast<int>(input.value));
  return TranslateCharacter(input.value);
}

std::vector<TerminalKey> KeyDecoder::Feed(CursesInput input) {
  std::vector<TerminalKey> out;
  Scan(input, out);
  return out;
}

std::vector<TerminalKey> KeyDecoder::Idle() {
  std::vector<TerminalKey> out;
  Release(out);
  if (afterEsc_) {
    afterEsc_ = false;
    out.push_back(Deliver(KeyCode::Char(keys::kEsc)));
  }
  return out;
}

// Looks for known sequences in the input.
void KeyDecoder::Scan(CursesInput input, std::vector<TerminalKey>& out) {
  if (input.functionKey) {
    // Curses recognised a key in the middle: what is held was no sequence.
    Release(out);
    Resolve(input, out);
    return;
  }
  if (sequence_.empty()) {
    if (input.value == kEscChar) {
      sequence_.push_back(static_cast<char>(kEscChar));
    } else {
      Resolve(input, out);
    }
    return;
  }
  if (input.value < 0x80) {
    std::string longer = sequence_ + static_cast<char>(input.value);
    SequenceLookup found = LookUpSequence(std::string_view(longer).substr(1));
    if (found.match == SequenceMatch::Whole) {
      sequence_.clear();
      Resolve(found.input, out);
      return;
    }
    if (found.match == SequenceMatch::Prefix) {
      sequence_ = std::move(longer);
      return;
    }
  }
  // No known sequence: the held bytes are keys, and this input (an Esc,
  // perhaps) is looked at afresh.
  Release(out);
  Scan(input, out);
}

// The held bytes as the keys they are.
void KeyDecoder::Release(std::vector<TerminalKey>& out) {
  std::string held = std::move(sequence_);
  sequence_.clear();
  for (char byte : held) Resolve({false, static_cast<unsigned char>(byte)}, out);
}

// Applies the Esc prefix to a key.
void KeyDecoder::Resolve(CursesInput input, std::vector<TerminalKey>& out) {
  if (afterEsc_) {
    afterEsc_ = false;
    if (IsPlainFunctionKey(input)) {
      Append(out, TranslateKey({true, input.value + kAltOffset}));
      return;
    }
    out.push_back(Deliver(KeyCode::Char(keys::kEsc)));
  }
  if (!input.functionKey && input.value == kEscChar) {
    afterEsc_ = true;
    return;
  }
  Append(out, TranslateKey(input));
}

}  // namespace vocamira
