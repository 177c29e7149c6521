#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vocamira {

// What the words of texts say of their language, by Hunspell and its
// dictionaries of the five languages (Debian: hunspell-en-us,
// hunspell-de-de, hunspell-fr, hunspell-es, hunspell-it). The dictionaries
// are data, found when the program runs: in the folders of DICPATH when it
// is set (separated by ":"), else in /usr/share/hunspell and
// /usr/share/myspell. Each is loaded once for the process, when first asked.

// The languages judged, by their two-letter locale: English, then the list
// languages in the program's order.
inline constexpr std::array<std::string_view, 5> kJudgedLocales = {"en", "fr", "de", "it", "es"};
inline constexpr std::size_t kEnglishIndex = 0;

// The index of a locale in kJudgedLocales, or kJudgedLocales.size().
std::size_t JudgedIndex(std::string_view locale);

// A set of languages, bit i for kJudgedLocales[i].
using LanguageSet = unsigned;
inline constexpr LanguageSet kAllJudged = (1u << kJudgedLocales.size()) - 1;
constexpr LanguageSet LanguageBit(std::size_t index) {
  return 1u << index;
}

// The folders searched for the dictionaries, in order.
std::vector<std::string> DictionaryFolders();

// The words of a text as they are looked up: split at blanks and at the
// separators of alternatives (";", ",", "/", "|"), the punctuation around
// each taken off, typographic apostrophes made straight; a word of fewer
// than two letters, or with a digit, is no word. At most kWordsLooked of
// them.
inline constexpr std::size_t kWordsLooked = 8;
std::vector<std::string> WordsOf(std::string_view text);

class WordJudge {
 public:
  // The dictionaries of DictionaryFolders().
  WordJudge();
  explicit WordJudge(const std::vector<std::string>& folders);

  // Whether every language has its dictionary (without loading any).
  bool Complete() const;
  // The locales without a dictionary.
  std::vector<std::string_view> Missing() const;
  // "the words were not judged: ..." for a note, naming what is missing.
  std::string MissingNote() const;

  // The languages of `among` whose dictionary knows the words of `text`
  // (UTF-8): all of them for a text of up to four words, all but one of
  // every five for a longer one. `words` is false for a text without
  // words (numbers, punctuation), which no language knows.
  struct Verdict {
    bool words = false;
    LanguageSet known = 0;
  };
  Verdict Judge(std::string_view text, LanguageSet among);

  // Whether one dictionary knows one word (UTF-8); false without the
  // dictionary.
  bool Knows(std::size_t language, std::string_view word);

 private:
  struct Found {
    std::string aff;
    std::string dic;
  };
  std::array<Found, kJudgedLocales.size()> found_;
};

// Whether `wins` texts against `loses` (those that tell two readings apart)
// are enough to be sure: the chance of as many or more by a coin's toss is
// at most 1 in 100 (the sign test). 7 to 0 is the least that is.
bool SureCount(std::size_t wins, std::size_t loses);
inline constexpr std::size_t kMinimumSure = 7;

}  // namespace vocamira
