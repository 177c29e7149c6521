/*
 * Decides whether an answer is right, either by plain comparison or by reducing both texts to
 * letters and digits first. The forgiving path strips the given answer once, strips the correct
 * one while keeping its semicolons, cuts it at those and stops at the first alternative that
 * matches. Nothing is stored between calls, and the caller's texts are never changed.
 */
#include "testing/answer_check.h"

#include <algorithm>
#include <array>
#include <vector>

namespace vocamira {
namespace {

// The accented letters of all four languages' accent keys (code page 437).
constexpr std::array<std::uint8_t, 23> kAccentedAnswerLetters = {
    129, 130, 131, 132, 133, 135, 136, 138, 139, 140, 141, 147,
    148, 149, 150, 151, 160, 161, 162, 163, 164, 168, 225,
};

constexpr std::uint8_t kSeparator = ';';

std::string Reduce(std::string_view text, bool keepSeparator) {
  std::string kept;
  for (char c : text) {
    auto ch = static_cast<std::uint8_t>(c);
    if (IsAnswerLetter(ch) || (keepSeparator && ch == kSeparator)) kept += c;
  }
  return kept;
}

// Only a to z are folded: accented capitals are not answer letters, so
// folding an accented letter could never make it match.
void FoldToCapitals(std::string& text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
}

// Gives one piece more than there are semicolons: "a;b" yields two, and an empty text yields a
// single empty piece.
std::vector<std::string> SplitAlternatives(const std::string& reduced) {
  std::vector<std::string> alternatives;
  std::size_t start = 0;
  for (;;) {
    std::size_t end = reduced.find(static_cast<char>(kSeparator), start);
    if (end == std::string::npos) {
      alternatives.push_back(reduced.substr(start));
      return alternatives;
    }
    alternatives.push_back(reduced.substr(start, end - start));
    start = end + 1;
  }
}

}  // namespace

bool IsAnswerLetter(std::uint8_t ch) {
  if ((ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z')) {
    return true;
  }
  return std::find(kAccentedAnswerLetters.begin(), kAccentedAnswerLetters.end(), ch) !=
         kAccentedAnswerLetters.end();
}

bool ExactMatch(std::string_view given, std::string_view correct) {
  return given == correct;
}

bool ForgivingMatch(std::string_view given, std::string_view correct) {
  // The separator is dropped from the given answer, so typing "a;b" is compared as "AB" and does
  // not match the entry "a;b", whose pieces are "A" and "B".
  std::string answer = Reduce(given, false);
  FoldToCapitals(answer);
  for (std::string alternative : SplitAlternatives(Reduce(correct, true))) {
    FoldToCapitals(alternative);
    if (alternative == answer) return true;
  }
  return false;
}

}  // namespace vocamira
