#pragma once

#include <span>
#include <string_view>

namespace vocamira {

// The four languages a list can be in, as the interchange formats name them:
// the English name (column headers, KVTML identifier names), the word for
// --language, the list extension and the two-letter locale of KVTML.
struct ListLanguage {
  std::string_view name;
  std::string_view option;
  std::string_view extension;
  std::string_view locale;
};

inline constexpr std::string_view kEnglishName = "English";
inline constexpr std::string_view kEnglishLocale = "en";

// French, German, Italian and Spanish, in the program's order.
std::span<const ListLanguage> ListLanguages();

// The language of a list extension (".frn", any case), or nullptr.
const ListLanguage* LanguageByExtension(std::string_view extension);
// The language of a --language word ("french", any case), or nullptr.
const ListLanguage* LanguageByOption(std::string_view option);
// The language of a locale by its first two letters, any case ("fr_CA"), or
// nullptr.
const ListLanguage* LanguageByLocale(std::string_view locale);
// The two-letter locale of a column name: English or one of the four
// languages, any case; empty for any other name.
std::string_view LocaleOfName(std::string_view name);
// "french|german|italian|spanish", for messages.
std::string_view LanguageOptions();

}  // namespace vocamira
