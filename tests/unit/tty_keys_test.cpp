#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tty/key_decoder.h"
#include "tty/wide_curses.h"

namespace vocamira {
namespace {

CursesInput Ch(std::uint32_t c) {
  return {false, c};
}
CursesInput Fn(int key) {
  return {true, static_cast<std::uint32_t>(key)};
}

TerminalKey Key(std::uint8_t c) {
  return {KeyAction::Deliver, KeyCode::Char(c)};
}
TerminalKey Ext(std::uint8_t scan) {
  return {KeyAction::Deliver, KeyCode::Extended(scan)};
}
const TerminalKey kRepaint{KeyAction::Repaint, {}};
const TerminalKey kResize{KeyAction::Resize, {}};

std::string Show(const std::vector<TerminalKey>& keys) {
  std::string out;
  for (const TerminalKey& key : keys) {
    if (!out.empty()) out += ", ";
    if (key.action == KeyAction::Repaint) out += "repaint";
    if (key.action == KeyAction::Resize) out += "resize";
    if (key.action != KeyAction::Deliver) continue;
    for (std::size_t i = 0; i < key.key.bytes().size(); ++i) {
      out += (i ? " " : "") + std::to_string(key.key.Byte(i));
    }
  }
  return "[" + out + "]";
}

struct SingleCase {
  const char* name;
  CursesInput input;
  std::optional<TerminalKey> expected;
};

TEST(KeyDecoder, EachCursesInputOnItsOwn) {
  const SingleCase cases[] = {
      {"carriage return", Ch(13), Key(13)},
      {"line feed is Ctrl-J, not Enter", Ch(10), Key(10)},
      {"keypad Enter", Fn(KEY_ENTER), Key(13)},
      {"Ctrl-H", Ch(8), Key(8)},
      {"DEL", Ch(127), Key(8)},
      {"KEY_BACKSPACE", Fn(KEY_BACKSPACE), Key(8)},
      {"Tab", Ch(9), Key(9)},
      {"Ctrl-A as the PC gave it", Ch(1), Key(1)},
      {"Ctrl-L repaints", Ch(12), kRepaint},
      {"a zero byte means nothing", Ch(0), std::nullopt},
      {"digit", Ch('2'), Key('2')},
      {"capital", Ch('E'), Key('E')},
      {"small", Ch('e'), Key('e')},
      {"blank", Ch(' '), Key(' ')},
      {"e acute", Ch(U'é'), Key(130)},
      {"n tilde", Ch(U'ñ'), Key(164)},
      {"sharp s", Ch(U'ß'), Key(225)},
      {"inverted question mark", Ch(U'¿'), Key(168)},
      {"euro sign: no byte", Ch(U'€'), std::nullopt},
      {"smiley is only a picture of a control byte", Ch(U'☺'), std::nullopt},
      {"F1", Fn(KEY_F(1)), Ext(59)},
      {"F10", Fn(KEY_F(10)), Ext(68)},
      {"F11", Fn(KEY_F(11)), Ext(133)},
      {"F12", Fn(KEY_F(12)), Ext(134)},
      {"Shift-F1", Fn(KEY_F(13)), Ext(84)},
      {"Shift-F10", Fn(KEY_F(22)), Ext(93)},
      {"Shift-F12", Fn(KEY_F(24)), Ext(136)},
      {"Ctrl-F1", Fn(KEY_F(25)), Ext(94)},
      {"Ctrl-Shift-F1: no PC code", Fn(KEY_F(37)), std::nullopt},
      {"Alt-F1", Fn(KEY_F(49)), Ext(104)},
      {"Alt-F2", Fn(KEY_F(50)), Ext(105)},
      {"Alt-F10", Fn(KEY_F(58)), Ext(113)},
      {"Alt-F12", Fn(KEY_F(60)), Ext(140)},
      {"F61 is no key", Fn(KEY_F(61)), std::nullopt},
      {"Up", Fn(KEY_UP), Ext(72)},
      {"Down", Fn(KEY_DOWN), Ext(80)},
      {"Left", Fn(KEY_LEFT), Ext(75)},
      {"Right", Fn(KEY_RIGHT), Ext(77)},
      {"Home", Fn(KEY_HOME), Ext(71)},
      {"End", Fn(KEY_END), Ext(79)},
      {"Page Up", Fn(KEY_PPAGE), Ext(73)},
      {"Page Down", Fn(KEY_NPAGE), Ext(81)},
      {"Insert", Fn(KEY_IC), Ext(82)},
      {"Delete", Fn(KEY_DC), Ext(83)},
      {"Shift-Tab", Fn(KEY_BTAB), Ext(15)},
      {"keypad top left", Fn(KEY_A1), Ext(71)},
      {"keypad centre", Fn(KEY_B2), Ext(76)},
      {"VT220 Find", Fn(KEY_FIND), Ext(71)},
      {"VT220 Select", Fn(KEY_SELECT), Ext(79)},
      {"resize", Fn(KEY_RESIZE), kResize},
      {"mouse", Fn(KEY_MOUSE), std::nullopt},
      {"a key curses made up from an unknown description", Fn(KEY_MAX + 5), std::nullopt},
  };
  for (const SingleCase& c : cases) {
    std::optional<TerminalKey> actual = TranslateKey(c.input);
    EXPECT_EQ(actual.has_value(), c.expected.has_value()) << c.name;
    if (actual && c.expected) {
      EXPECT_EQ(Show({*actual}), Show({*c.expected})) << c.name;
      EXPECT_EQ(*actual, *c.expected) << c.name;
    }
  }
}

struct SequenceCase {
  const char* name;
  std::vector<CursesInput> inputs;  // then no more input for a while
  std::vector<TerminalKey> expected;
};

std::vector<TerminalKey> Decode(const std::vector<CursesInput>& inputs) {
  KeyDecoder decoder;
  std::vector<TerminalKey> out;
  for (const CursesInput& input : inputs) {
    for (const TerminalKey& key : decoder.Feed(input)) out.push_back(key);
  }
  for (const TerminalKey& key : decoder.Idle()) out.push_back(key);
  EXPECT_FALSE(decoder.holding());
  return out;
}

// The bytes of a burst as curses passes on what it did not recognise.
std::vector<CursesInput> Bytes(std::string_view bytes) {
  std::vector<CursesInput> inputs;
  for (char byte : bytes) inputs.push_back(Ch(static_cast<unsigned char>(byte)));
  return inputs;
}

std::vector<CursesInput> Then(std::vector<CursesInput> first,
                              const std::vector<CursesInput>& more) {
  first.insert(first.end(), more.begin(), more.end());
  return first;
}

std::vector<TerminalKey> Keys(std::string_view bytes) {
  std::vector<TerminalKey> keys;
  for (char byte : bytes) keys.push_back(Key(static_cast<unsigned char>(byte)));
  return keys;
}

void ExpectDecoded(const SequenceCase& c) {
  EXPECT_EQ(Show(Decode(c.inputs)), Show(c.expected)) << c.name;
}

TEST(KeyDecoder, EscAndWhatFollowsIt) {
  const SequenceCase cases[] = {
      {"a lone Esc", {Ch(27)}, {Key(27)}},
      {"Esc as Alt before F1", {Ch(27), Fn(KEY_F(1))}, {Ext(104)}},
      {"Esc as Alt before F2", {Ch(27), Fn(KEY_F(2))}, {Ext(105)}},
      {"Esc as Alt before F12", {Ch(27), Fn(KEY_F(12))}, {Ext(140)}},
      {"Esc before Shift-F1 is Esc and Shift-F1", {Ch(27), Fn(KEY_F(13))}, {Key(27), Ext(84)}},
      {"Esc before an arrow", {Ch(27), Fn(KEY_UP), Ch('1')}, {Key(27), Ext(72), Key('1')}},
      {"Esc before Backspace", {Ch(27), Fn(KEY_BACKSPACE)}, {Key(27), Key(8)}},
      {"Esc before a key of no use", {Ch(27), Fn(KEY_MOUSE), Ch('1')}, {Key(27), Key('1')}},
      {"Esc typed ahead of a digit", {Ch(27), Ch('2')}, {Key(27), Key('2')}},
      {"Esc typed ahead of Enter", {Ch(27), Ch(13)}, {Key(27), Key(13)}},
      {"two Escs", {Ch(27), Ch(27)}, {Key(27), Key(27)}},
      {"three Escs", {Ch(27), Ch(27), Ch(27)}, {Key(27), Key(27), Key(27)}},
      {"Esc between letters", {Ch('a'), Ch(27), Ch('b')}, {Key('a'), Key(27), Key('b')}},
      {"Esc before a resize", {Ch(27), Fn(KEY_RESIZE)}, {Key(27), kResize}},
      {"Ctrl-L after Esc", {Ch(27), Ch(12)}, {Key(27), kRepaint}},
      {"Esc before a typed e acute", {Ch(27), Ch(U'é')}, {Key(27), Key(130)}},
  };
  for (const SequenceCase& c : cases) ExpectDecoded(c);
}

// What terminals send for keys, byte by byte, when the terminal's
// description did not let curses recognise it.
TEST(KeyDecoder, KnownSequencesAreKeys) {
  const SequenceCase cases[] = {
      {"cursor up, normal mode", Bytes("\033[A"), {Ext(72)}},
      {"cursor up, application mode", Bytes("\033OA"), {Ext(72)}},
      {"cursor left", Bytes("\033[D"), {Ext(75)}},
      {"Home and End, xterm", Bytes("\033[H\033OF"), {Ext(71), Ext(79)}},
      {"VT220 editing keys",
       Bytes("\033[1~\033[2~\033[3~\033[4~\033[5~\033[6~"),
       {Ext(71), Ext(82), Ext(83), Ext(79), Ext(73), Ext(81)}},
      {"rxvt Home and End", Bytes("\033[7~\033[8~"), {Ext(71), Ext(79)}},
      {"Shift-Tab", Bytes("\033[Z"), {Ext(15)}},
      {"keypad centre: xterm and the Linux console",
       Bytes("\033[E\033OE\033[G"),
       {Ext(76), Ext(76), Ext(76)}},
      {"F1 to F4, SS3", Bytes("\033OP\033OS"), {Ext(59), Ext(62)}},
      {"F1 and F5, VT220", Bytes("\033[11~\033[15~"), {Ext(59), Ext(63)}},
      {"F10 to F12", Bytes("\033[21~\033[23~\033[24~"), {Ext(68), Ext(133), Ext(134)}},
      {"F1 and F5, Linux console", Bytes("\033[[A\033[[E"), {Ext(59), Ext(63)}},
      {"F13 is Shift-F1 as the descriptions number it", Bytes("\033[25~"), {Ext(84)}},
      {"Shift-F1", Bytes("\033[1;2P"), {Ext(84)}},
      {"Ctrl-F1", Bytes("\033[1;5P"), {Ext(94)}},
      {"Alt-F1 and Alt-F2, xterm", Bytes("\033[1;3P\033[1;3Q"), {Ext(104), Ext(105)}},
      {"Shift-F5", Bytes("\033[15;2~"), {Ext(88)}},
      {"Alt-F12", Bytes("\033[24;3~"), {Ext(140)}},
      {"application keypad: Enter, Insert, Delete, corners",
       Bytes("\033OM\033Op\033On\033Ow\033Oq\033Oy\033Os"),
       {Key(13), Ext(82), Ext(83), Ext(71), Ext(79), Ext(73), Ext(81)}},
      {"application keypad: arrows and centre",
       Bytes("\033Ox\033Or\033Ot\033Ov\033Ou"),
       {Ext(72), Ext(80), Ext(75), Ext(77), Ext(76)}},
      {"application keypad: signs", Bytes("\033Oj\033Ok\033Ol\033Om\033Oo\033OX"), Keys("*+,-/=")},
  };
  for (const SequenceCase& c : cases) ExpectDecoded(c);
}

TEST(KeyDecoder, KnownSequencesOfNoUseAreDroppedWhole) {
  const SequenceCase cases[] = {
      {"Ctrl-Up", Bytes("\033[1;5A1"), {Key('1')}},
      {"Shift-End, application form", Bytes("\033[1;2F1"), {Key('1')}},
      {"Ctrl-Delete", Bytes("\033[3;5~1"), {Key('1')}},
      {"Meta-Ctrl-Page Down", Bytes("\033[6;13~1"), {Key('1')}},
      {"Ctrl-Shift-F1: the PC has no code", Bytes("\033[1;6P1"), {Key('1')}},
      {"Alt-Shift-F5", Bytes("\033[15;4~1"), {Key('1')}},
      {"Ctrl-Alt-F12", Bytes("\033[24;7~1"), {Key('1')}},
      {"Esc before Ctrl-Up: Esc counts", Bytes("\033\033[1;5A"), {Key(27)}},
  };
  for (const SequenceCase& c : cases) ExpectDecoded(c);
}

// Keys typed ahead arrive in one read; whatever forms no known sequence is
// the keys it is, in order.
TEST(KeyDecoder, BurstsThatFormNoSequenceAreTheirKeys) {
  const SequenceCase cases[] = {
      {"Esc O e u v r e at the name-clash screen", Bytes("\033Oeuvre"), Keys("\033Oeuvre")},
      {"Esc O and a capital that is no key", Bytes("\033OZebra"), Keys("\033OZebra")},
      {"Esc [ and letters", Bytes("\033[xyz"), Keys("\033[xyz")},
      {"Esc [ and a capital that is no key", Bytes("\033[Kate"), Keys("\033[Kate")},
      {"Esc [ [ and no Linux F-key", Bytes("\033[[F"), Keys("\033[[F")},
      {"a number no key has", Bytes("\033[99;9~2"), Keys("\033[99;9~2")},
      {"a known number with an unknown end", Bytes("\033[1;5Xx"), Keys("\033[1;5Xx")},
      {"modifier 1 is never sent", Bytes("\033[1;1A"), Keys("\033[1;1A")},
      {"modifier 17 is past Meta", Bytes("\033[1;17A"), Keys("\033[1;17A")},
      {"Esc [ then an e acute", Then(Bytes("\033["), {Ch(U'é')}), {Key(27), Key('['), Key(130)}},
      {"Esc [ then a control character", Bytes("\033[\t"), Keys("\033[\t")},
      {"an Esc inside starts afresh", Bytes("\033[\033[A"), {Key(27), Key('['), Ext(72)}},
      {"Esc O then Esc O P", Bytes("\033O\033OP"), {Key(27), Key('O'), Ext(59)}},
      {"Esc prefix before F1 in its SS3 form", Bytes("\033\033OP"), {Ext(104)}},
      {"Esc prefix before an arrow", Bytes("\033\033[A"), {Key(27), Ext(72)}},
      {"letters around a known key", Bytes("a\033[Bb"), {Key('a'), Ext(80), Key('b')}},
      {"a key curses recognised cuts a sequence short",
       {Ch(27), Ch('['), Fn(KEY_F(1))},
       {Key(27), Key('['), Ext(59)}},
      {"Alt-F1 by prefix after a cut sequence",
       {Ch(27), Ch('['), Ch(27), Fn(KEY_F(1))},
       {Key(27), Key('['), Ext(104)}},
  };
  for (const SequenceCase& c : cases) ExpectDecoded(c);
}

// The input stops in the middle of what could become a sequence: those
// bytes are keys typed ahead, not a sequence.
TEST(KeyDecoder, BurstCutOffAtTheEndOfTheInput) {
  const SequenceCase cases[] = {
      {"Esc [", Bytes("\033["), Keys("\033[")},
      {"Esc O", Bytes("\033O"), Keys("\033O")},
      {"Esc [ 1 ; 5", Bytes("\033[1;5"), Keys("\033[1;5")},
      {"Esc [ [", Bytes("\033[["), Keys("\033[[")},
      {"Esc prefix and half of F5", Bytes("\033\033[15"), Keys("\033\033[15")},
  };
  for (const SequenceCase& c : cases) ExpectDecoded(c);
}

TEST(KeyDecoder, HeldBytesAreLeftBehindOnceDelivered) {
  KeyDecoder decoder;
  EXPECT_TRUE(decoder.Feed(Ch(27)).empty());
  EXPECT_TRUE(decoder.holding());
  EXPECT_FALSE(decoder.inSequence());  // curses has waited for what follows an Esc
  EXPECT_TRUE(decoder.Feed(Ch('[')).empty());
  EXPECT_TRUE(decoder.inSequence());
  EXPECT_EQ(Show(decoder.Idle()), Show(Keys("\033[")));
  EXPECT_FALSE(decoder.holding());
  // The next byte is a key again, not the rest of the sequence.
  EXPECT_EQ(Show(decoder.Feed(Ch('A'))), Show({Key('A')}));
}

// The decoder takes a sequence as soon as it is whole, so no known sequence
// may be the start of another; the bytes are printable ASCII, the only
// bytes the decoder holds.
TEST(KeyDecoder, NoKnownSequenceStartsAnother) {
  std::span<const KnownSequence> known = KnownSequences();
  ASSERT_FALSE(known.empty());
  for (std::size_t i = 0; i < known.size(); ++i) {
    for (char byte : known[i].bytes()) EXPECT_TRUE(byte > ' ' && byte < 127) << known[i].bytes();
    if (i + 1 < known.size()) {
      EXPECT_FALSE(known[i + 1].bytes().starts_with(known[i].bytes()))
          << known[i].bytes() << " starts " << known[i + 1].bytes();
    }
  }
}

}  // namespace
}  // namespace vocamira
