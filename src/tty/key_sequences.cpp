#include "tty/key_sequences.h"

#include <algorithm>
#include <array>

#include "tty/wide_curses.h"

namespace vocamira {
namespace {

constexpr CursesInput Key(int code) {
  return {true, static_cast<std::uint32_t>(code)};
}
constexpr CursesInput Char(char c) {
  return {false, static_cast<std::uint32_t>(c)};
}

struct BaseSequence {
  std::string_view bytes;  // after the Esc
  CursesInput input;
  bool modifiable;  // also sent with xterm's modifier parameter
};

constexpr BaseSequence kBaseSequences[] = {
    // Cursor keys, Home, End, keypad centre, Shift-Tab.
    {"[A", Key(KEY_UP), true},
    {"[B", Key(KEY_DOWN), true},
    {"[C", Key(KEY_RIGHT), true},
    {"[D", Key(KEY_LEFT), true},
    {"[H", Key(KEY_HOME), true},
    {"[F", Key(KEY_END), true},
    {"[E", Key(KEY_B2), true},
    {"[G", Key(KEY_B2), false},
    {"[Z", Key(KEY_BTAB), false},
    {"OA", Key(KEY_UP), false},
    {"OB", Key(KEY_DOWN), false},
    {"OC", Key(KEY_RIGHT), false},
    {"OD", Key(KEY_LEFT), false},
    {"OH", Key(KEY_HOME), false},
    {"OF", Key(KEY_END), false},
    {"OE", Key(KEY_B2), false},
    // Editing keys.
    {"[1~", Key(KEY_HOME), true},
    {"[2~", Key(KEY_IC), true},
    {"[3~", Key(KEY_DC), true},
    {"[4~", Key(KEY_END), true},
    {"[5~", Key(KEY_PPAGE), true},
    {"[6~", Key(KEY_NPAGE), true},
    {"[7~", Key(KEY_HOME), false},
    {"[8~", Key(KEY_END), false},
    // Function keys; xterm sends modified F1-F4 as "[1;mP" and so on.
    {"OP", Key(KEY_F(1)), true},
    {"OQ", Key(KEY_F(2)), true},
    {"OR", Key(KEY_F(3)), true},
    {"OS", Key(KEY_F(4)), true},
    {"[11~", Key(KEY_F(1)), true},
    {"[12~", Key(KEY_F(2)), true},
    {"[13~", Key(KEY_F(3)), true},
    {"[14~", Key(KEY_F(4)), true},
    {"[15~", Key(KEY_F(5)), true},
    {"[17~", Key(KEY_F(6)), true},
    {"[18~", Key(KEY_F(7)), true},
    {"[19~", Key(KEY_F(8)), true},
    {"[20~", Key(KEY_F(9)), true},
    {"[21~", Key(KEY_F(10)), true},
    {"[23~", Key(KEY_F(11)), true},
    {"[24~", Key(KEY_F(12)), true},
    {"[[A", Key(KEY_F(1)), false},
    {"[[B", Key(KEY_F(2)), false},
    {"[[C", Key(KEY_F(3)), false},
    {"[[D", Key(KEY_F(4)), false},
    {"[[E", Key(KEY_F(5)), false},
    {"[25~", Key(KEY_F(13)), false},
    {"[26~", Key(KEY_F(14)), false},
    {"[28~", Key(KEY_F(15)), false},
    {"[29~", Key(KEY_F(16)), false},
    {"[31~", Key(KEY_F(17)), false},
    {"[32~", Key(KEY_F(18)), false},
    {"[33~", Key(KEY_F(19)), false},
    {"[34~", Key(KEY_F(20)), false},
    // The application keypad (Num Lock off), as xterm's description has it.
    {"OM", Key(KEY_ENTER), false},
    {"Oj", Char('*'), false},
    {"Ok", Char('+'), false},
    {"Ol", Char(','), false},
    {"Om", Char('-'), false},
    {"On", Key(KEY_DC), false},
    {"Oo", Char('/'), false},
    {"Op", Key(KEY_IC), false},
    {"Oq", Key(KEY_C1), false},
    {"Or", Key(KEY_DOWN), false},
    {"Os", Key(KEY_C3), false},
    {"Ot", Key(KEY_LEFT), false},
    {"Ou", Key(KEY_B2), false},
    {"Ov", Key(KEY_RIGHT), false},
    {"Ow", Key(KEY_A1), false},
    {"Ox", Key(KEY_UP), false},
    {"Oy", Key(KEY_A3), false},
    {"OX", Char('='), false},
};

constexpr int kFirstModifier = 2;
constexpr int kLastModifier = 16;

// The terminal descriptions number modified function keys in blocks of
// twelve after F1-F12, one block for each of these xterm modifiers.
struct ModifierBlock {
  int modifier;
  int offset;
};
constexpr std::array<ModifierBlock, 5> kModifierBlocks{{
    {2, 12},  // Shift
    {5, 24},  // Ctrl
    {6, 36},  // Ctrl-Shift
    {3, 48},  // Alt
    {4, 60},  // Alt-Shift
}};

constexpr CursesInput Modified(CursesInput plain, int modifier) {
  bool plainFunctionKey = plain.functionKey &&
                          plain.value >= static_cast<std::uint32_t>(KEY_F(1)) &&
                          plain.value <= static_cast<std::uint32_t>(KEY_F(12));
  if (!plainFunctionKey) return kNoKey;
  for (const ModifierBlock& block : kModifierBlocks) {
    if (block.modifier == modifier) return {true, plain.value + block.offset};
  }
  return kNoKey;
}

constexpr KnownSequence Sequence(std::string_view bytes, CursesInput input) {
  KnownSequence known;
  for (char c : bytes) known.text[known.size++] = c;
  known.input = input;
  return known;
}

// "[A" with modifier 5 is "[1;5A", "OP" is "[1;5P", "[5~" is "[5;5~".
constexpr KnownSequence WithModifier(const BaseSequence& base, int modifier) {
  std::string_view plain = base.bytes;
  KnownSequence known;
  auto put = [&known](char c) { known.text[known.size++] = c; };
  bool tilde = plain.back() == '~';
  for (char c : tilde ? plain.substr(0, plain.size() - 1) : std::string_view("[1")) put(c);
  put(';');
  if (modifier >= 10) put(static_cast<char>('0' + modifier / 10));
  put(static_cast<char>('0' + modifier % 10));
  put(tilde ? '~' : plain.back());
  known.input = Modified(base.input, modifier);
  return known;
}

constexpr std::size_t kModifiers = kLastModifier - kFirstModifier + 1;

constexpr std::size_t TableSize() {
  std::size_t size = 0;
  for (const BaseSequence& base : kBaseSequences) size += base.modifiable ? 1 + kModifiers : 1;
  return size;
}

constexpr std::array<KnownSequence, TableSize()> BuildTable() {
  std::array<KnownSequence, TableSize()> table{};
  std::size_t next = 0;
  for (const BaseSequence& base : kBaseSequences) {
    table[next++] = Sequence(base.bytes, base.input);
    if (!base.modifiable) continue;
    for (int modifier = kFirstModifier; modifier <= kLastModifier; ++modifier) {
      table[next++] = WithModifier(base, modifier);
    }
  }
  std::sort(table.begin(), table.end(),
            [](const KnownSequence& a, const KnownSequence& b) { return a.bytes() < b.bytes(); });
  return table;
}

constexpr std::array<KnownSequence, TableSize()> kKnownSequences = BuildTable();

}  // namespace

std::span<const KnownSequence> KnownSequences() {
  return kKnownSequences;
}

SequenceLookup LookUpSequence(std::string_view afterEsc) {
  auto found = std::lower_bound(
      kKnownSequences.begin(), kKnownSequences.end(), afterEsc,
      [](const KnownSequence& known, std::string_view bytes) { return known.bytes() < bytes; });
  if (found == kKnownSequences.end()) return {SequenceMatch::None, {}};
  if (found->bytes() == afterEsc) return {SequenceMatch::Whole, found->input};
  if (found->bytes().starts_with(afterEsc)) return {SequenceMatch::Prefix, {}};
  return {SequenceMatch::None, {}};
}

}  // namespace vocamira
