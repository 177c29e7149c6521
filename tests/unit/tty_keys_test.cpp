#include <gtest/gtest.h>

#include <optional>
#include <string>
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

TEST(ttyKeys, EachCursesInputOnItsOwn) {
  const SingleCase cases[] = {
      {"carriage return", Ch(13), Key(13)},
      {"line feed", Ch(10), Key(13)},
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

TEST(ttyKeys, EscAndWhatFollowsIt) {
  const SequenceCase cases[] = {
      {"a lone Esc", {Ch(27)}, {Key(27)}},
      {"Esc as Alt before F1", {Ch(27), Fn(KEY_F(1))}, {Ext(104)}},
      {"Esc as Alt before F2", {Ch(27), Fn(KEY_F(2))}, {Ext(105)}},
      {"Esc as Alt before F12", {Ch(27), Fn(KEY_F(12))}, {Ext(140)}},
      {"Alt with an arrow means nothing", {Ch(27), Fn(KEY_UP), Ch('1')}, {Key('1')}},
      {"Esc typed ahead of a digit", {Ch(27), Ch('2')}, {Key(27), Key('2')}},
      {"Esc typed ahead of Enter", {Ch(27), Ch(13)}, {Key(27), Key(13)}},
      {"two Escs", {Ch(27), Ch(27)}, {Key(27), Key(27)}},
      {"three Escs", {Ch(27), Ch(27), Ch(27)}, {Key(27), Key(27), Key(27)}},
      {"Esc between letters", {Ch('a'), Ch(27), Ch('b')}, {Key('a'), Key(27), Key('b')}},
      {"Esc before a resize", {Ch(27), Fn(KEY_RESIZE)}, {Key(27), kResize}},
      {"unknown CSI sequence dropped whole",
       {Ch(27), Ch('['), Ch('9'), Ch('9'), Ch(';'), Ch('9'), Ch('~'), Ch('2')},
       {Key('2')}},
      {"unknown CSI with a letter at its end",
       {Ch(27), Ch('['), Ch('1'), Ch(';'), Ch('5'), Ch('X'), Ch('x')},
       {Key('x')}},
      {"unknown SS3 sequence", {Ch(27), Ch('O'), Ch('z'), Ch('a')}, {Key('a')}},
      {"half a sequence, then nothing", {Ch(27), Ch('['), Ch('1')}, {}},
      {"a function key ends a broken sequence", {Ch(27), Ch('['), Fn(KEY_F(1))}, {Ext(59)}},
      {"Ctrl-L after Esc", {Ch(27), Ch(12)}, {Key(27), kRepaint}},
  };
  for (const SequenceCase& c : cases) {
    EXPECT_EQ(Show(Decode(c.inputs)), Show(c.expected)) << c.name;
  }
}

TEST(ttyKeys, HalfASequenceIsForgottenOnceInputPauses) {
  KeyDecoder decoder;
  EXPECT_TRUE(decoder.Feed(Ch(27)).empty());
  EXPECT_TRUE(decoder.Feed(Ch('[')).empty());
  EXPECT_TRUE(decoder.holding());
  EXPECT_TRUE(decoder.Idle().empty());
  EXPECT_FALSE(decoder.holding());
  // The next key is a key again, not the rest of the sequence.
  EXPECT_EQ(Show(decoder.Feed(Ch('A'))), Show({Key('A')}));
}

}  // namespace
}  // namespace vocamira
