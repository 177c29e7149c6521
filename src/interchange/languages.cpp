#include "interchange/languages.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace vocamira {
namespace {

constexpr std::array<ListLanguage, 4> kLanguages = {{
    {"French", "french", ".frn", "fr"},
    {"German", "german", ".grm", "de"},
    {"Italian", "italian", ".ita", "it"},
    {"Spanish", "spanish", ".spn", "es"},
}};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

template <typename Field>
const ListLanguage* Find(std::string_view wanted, Field field) {
  for (const ListLanguage& language : kLanguages) {
    if (SameIgnoringCase(language.*field, wanted)) return &language;
  }
  return nullptr;
}

}  // namespace

std::span<const ListLanguage> ListLanguages() {
  return kLanguages;
}

const ListLanguage* LanguageByExtension(std::string_view extension) {
  return Find(extension, &ListLanguage::extension);
}

const ListLanguage* LanguageByOption(std::string_view option) {
  return Find(option, &ListLanguage::option);
}

const ListLanguage* LanguageByLocale(std::string_view locale) {
  return Find(locale.substr(0, 2), &ListLanguage::locale);
}

std::string_view LocaleOfName(std::string_view name) {
  if (SameIgnoringCase(name, kEnglishName)) return kEnglishLocale;
  const ListLanguage* language = Find(name, &ListLanguage::name);
  return language != nullptr ? language->locale : std::string_view();
}

std::string_view LanguageOptions() {
  return "french|german|italian|spanish";
}

}  // namespace vocamira
