#pragma once

#include <optional>
#include <string>

namespace vocamira {

// A character that code page 437 lacks, in the plain form the C library
// gives it: glibc's iconv, converting to code page 437 with "//TRANSLIT"
// under the C.UTF-8 locale, made for it with newlocale and used by this
// thread alone while it converts ("→" "->", "≠" "!=", "™" "(TM)", "•" "o").
// The code page 437 bytes, printable ones only; nullopt when the locale
// cannot be made, when iconv has no rule for the character, and when the
// rule gives a control byte.
//
// A lone "?" counts as no rule: it is what iconv writes for any character
// it has none for (the locale's default). The few characters whose rule is
// "?" ("¿", the small and the wide question mark) have a code page 437 byte
// or decompose to "?", so the import never asks for them.
std::optional<std::string> LocaleTransliteration(char32_t ch);

}  // namespace vocamira
