#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vocamira {

// One text of an imported pair, made into what a list file holds: code page
// 437 with no comma, line end, tab or control character, no leading double
// quote and no blanks at either end, so the list reader gives it back as it
// is.
//
// The UTF-8 text is normalised (NFC) first and trimmed of white space at both
// ends; neither counts as a change. Then each character becomes:
// - a blank for a line end (CR LF counts as one) or a tab;
// - ";" for a comma, since ";" separates the alternatives of an answer;
// - nothing for a control character and for a format character (category
//   Cf: the marks of direction, joiners, a soft hyphen, a byte-order mark),
//   which shows nothing;
// - its replacement from the table of transliterations (a non-breaking space
//   a blank, curly quotes straight ones, dashes "-", "œ" "oe", "™" "(TM)",
//   bullets "-", ...), which wins over code page 437, so a non-breaking space
//   never reaches a list;
// - its code page 437 byte;
// - else what it is made of without its accents ("À" "A", "ﬁ" "fi"), each
//   part by the same rules, when code page 437 has them all; a mark drawn
//   through its letter is no accent (BaseCharacters), so "≠" is not "=";
// - else, for a character that is not a mark, the C library's
//   transliteration (LocaleTransliteration: "→" "->", "≠" "!=", "…" "...").
// Leading double quotes are then dropped and the blanks trimmed again.
struct ImportedText {
  std::string cp437;
  // The normalised, trimmed text as a message shows it (ShownText).
  std::string before;
  // The result differs from `before`.
  bool changed = false;
  // The first character that cannot be written; the text is then unusable.
  std::optional<char32_t> unwritable;
  // The text is not valid UTF-8 (it came from an XML character reference
  // that stands for no character).
  bool invalid = false;
};

ImportedText ImportText(std::string_view utf8);

// A name typed or taken from a file name, in code page 437 without any
// transliteration: nullopt when some character has no code page 437 byte.
std::optional<std::string> NameToCp437(std::string_view utf8);

// Each character of the name that has a code page 437 byte (after NFC), in
// order; the others are left out.
std::string NameCharactersInCp437(std::string_view utf8);

}  // namespace vocamira
