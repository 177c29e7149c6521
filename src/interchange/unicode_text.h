#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vocamira {

// Unicode as the interchange formats carry it: UTF-8 in, code points inside.

// The offset of the first byte that is not part of valid UTF-8, or nullopt
// when the whole text is valid.
std::optional<std::size_t> FirstInvalidUtf8(std::string_view text);

// The text in normalisation form C (a letter and its combining accent become
// the precomposed letter); nullopt for text that is not valid UTF-8.
std::optional<std::u32string> NormalisedCodePoints(std::string_view utf8);
// The same, always by utf8proc: what NormalisedCodePoints gives for the texts
// it decodes without it (for the test that the two agree).
std::optional<std::u32string> NormalisedByUtf8proc(std::string_view utf8);

std::string Utf8FromCodePoints(std::u32string_view text);

// "U+00A0".
std::string CodePointName(char32_t ch);

// Whether the character is white space of any kind (blanks, tabs, line ends,
// the other spaces of Unicode).
bool IsUnicodeSpace(char32_t ch);

// A text for a message on one line: line ends and tabs as \n, \r and \t,
// other invisible characters (control, format and space characters other than
// the blank) as <U+XXXX>.
std::string ShownText(std::u32string_view text);

// Whether the character is of the category of format characters (Cf): the
// invisible marks of direction (U+200E, U+202A ...), joiners, the soft
// hyphen, a byte-order mark.
bool IsFormatCharacter(char32_t ch);

// Whether the character is a mark, made to go with the one before it
// (categories Mn, Mc and Me: accents, overlays, enclosing marks).
bool IsMark(char32_t ch);

// What compatibility decomposition leaves of a character once its accents
// are stripped ("À" -> "A", "ﬁ" -> "fi"); empty when nothing is left. A
// mark drawn through its letter (an overlay: the stroke of "≠", which is
// "=" and U+0338) is no accent and stays, as it makes another sign of the
// letter.
std::u32string BaseCharacters(char32_t ch);

}  // namespace vocamira
