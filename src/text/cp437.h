#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vocamira {

// Code page 437 is the text encoding everywhere inside the program; Unicode
// exists only at the terminal and in file names on disk.

// The glyph of a byte; bytes 0 to 31 and 127 give the PC's pictures
// (byte 0 shows as a blank, as the PC showed it).
char32_t Cp437ToUnicode(std::uint8_t byte);

// The byte that shows a character, if code page 437 has one.
std::optional<std::uint8_t> UnicodeToCp437(char32_t ch);

std::string Utf8Encode(char32_t ch);
std::string Cp437ToUtf8(std::string_view cp437);
// As the screen shows the bytes: every byte by its glyph, control bytes too.
std::string GlyphsToUtf8(std::string_view cp437);
// Characters without a code page 437 byte become '?'.
std::string Utf8ToCp437(std::string_view utf8);
// Decodes one UTF-8 sequence at the front of text; nullopt when it is not
// valid UTF-8. On success `length` tells how many bytes it took.
std::optional<char32_t> Utf8DecodeOne(std::string_view text, std::size_t& length);

// Code page 437 text with its letters in one case (ASCII and the code page
// 437 letters that have both cases, such as é/É), for comparing names.
std::string FoldCase(std::string_view cp437);
// The same for one character.
char FoldCaseChar(char cp437);

}  // namespace vocamira
