#pragma once

// The escape sequences the key decoder knows. Curses recognises the
// sequences of the terminal's description and hands the rest over byte by
// byte; this table knows the forms that xterm, the VT220 and the Linux
// console send for the cursor, editing, keypad and function keys, which a
// description may lack (a multiplexer or emulator sends xterm's forms
// whatever TERM says). Each stands for the curses key that the descriptions
// of those terminals give it, so a key means the same whoever recognised it.
//
// The set, each written as the bytes after its Esc:
// - Cursor keys, Home, End and the keypad centre in normal mode "[A" "[B"
//   "[C" "[D" "[H" "[F" "[E" and in application mode "OA" "OB" "OC" "OD"
//   "OH" "OF" "OE"; the Linux console's keypad centre "[G"; Shift-Tab "[Z".
// - The VT220 editing keys "[1~" to "[6~" (Home, Insert, Delete, End, Page
//   Up, Page Down) and rxvt's Home and End "[7~" "[8~".
// - Function keys: F1-F4 "OP" "OQ" "OR" "OS"; the VT220's F1-F12 "[11~" to
//   "[15~", "[17~" to "[21~", "[23~" "[24~"; the Linux console's F1-F5
//   "[[A" to "[[E"; F13-F20 "[25~" "[26~" "[28~" "[29~" "[31~" to "[34~".
// - The application keypad, which terminals use while Num Lock is off: "Op"
//   to "Oy" and "On" are the PC's keypad Insert, End, Down, Page Down, Left,
//   centre, Right, Home, Up, Page Up and Delete; "Oj" "Ok" "Om" "Oo" "OX"
//   are * + - / =; "Ol" is xterm's keypad comma; "OM" is keypad Enter.
// - xterm's modified forms, with a modifier parameter m from 2 to 16 (1 plus
//   Shift 1, Alt 2, Ctrl 4, Meta 8): "[1;mA" and so on for the normal-mode
//   letter keys "[A" "[B" "[C" "[D" "[H" "[F" "[E"; "[1;mP" to "[1;mS" for
//   F1-F4; "[n;m~" for the editing keys 1 to 6 and for F1-F12. F1-F12 with
//   Shift, Ctrl, Ctrl-Shift, Alt or Alt-Shift become F13-F72 as the terminal
//   descriptions number them; every other modified key is `kNoKey`.
//
// Nothing else is known: bytes after an Esc that start none of these are no
// sequence at all, and no known sequence is the start of another.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace vocamira {

// One result of curses' get_wch: a function key (KEY_CODE_YES) or a character.
struct CursesInput {
  bool functionKey;
  std::uint32_t value;
};

// A known sequence for a key the program has no use for (Ctrl-Up, say): no
// curses function key has the code 0, so it translates to nothing.
inline constexpr CursesInput kNoKey{true, 0};

enum class SequenceMatch {
  None,    // the bytes start no known sequence
  Prefix,  // more bytes may complete one
  Whole,   // the bytes are a known sequence
};

struct SequenceLookup {
  SequenceMatch match;
  CursesInput input;  // for Whole: what the sequence stands for
};

// `afterEsc` holds the bytes that followed an Esc.
SequenceLookup LookUpSequence(std::string_view afterEsc);

struct KnownSequence {
  std::array<char, 8> text{};  // the bytes after the Esc; the longest is "[24;16~"
  std::uint8_t size = 0;
  CursesInput input{};

  constexpr std::string_view bytes() const { return {text.data(), size}; }
};

// Every known sequence, sorted by its bytes. The table is made by the
// compiler, so a start of the program costs nothing for it.
std::span<const KnownSequence> KnownSequences();

}  // namespace vocamira
