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

// What compatibility decomposition leaves of a character once its accents
// are stripped ("À" -> "A", "ﬁ" -> "fi"); empty when nothing is left.
std::u32string BaseCharacters(char32_t ch);

}  // namespace vocamira
