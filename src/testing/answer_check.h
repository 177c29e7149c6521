#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vocamira {

// The characters a forgiving check compares: digits, plain letters and the
// accented small letters the accent keys type. Everything else (blanks,
// punctuation, accented capitals) is noise to it.
bool IsAnswerLetter(std::uint8_t ch);

// Right only when both texts are the same, character for character.
bool ExactMatch(std::string_view given, std::string_view correct);

// Accepts the answer when, without its noise and folded to capitals, it equals
// one of the entry's ";"-separated alternatives reduced the same way. Empty
// alternatives count, so an entry ending in ";" accepts an empty answer.
bool ForgivingMatch(std::string_view given, std::string_view correct);

}  // namespace vocamira
