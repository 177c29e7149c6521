#pragma once

#include <cstddef>
#include <span>
#include <string>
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
// The list language a name stands for (LocaleOfName: "french", "Français",
// "fr_CA", "span"), or nullptr; English is no list language.
const ListLanguage* LanguageByOption(std::string_view option);
// The same for a two-letter locale as LocaleOfName gives it ("fr").
const ListLanguage* LanguageByLocale(std::string_view locale);

// The two-letter locale ("en", "fr", "de", "it", "es") of a name that files
// give a language: a name of the table in languages.cpp (the English name,
// the language's own name, its names in the other four languages, its ISO
// 639-1 and 639-2 codes and the short forms found in files), or a code
// with a region after "_" or "-" ("de_AT", "es-419", "en_GB.UTF-8").
// Names are matched without regard to case, accents, blanks, "_" and "-".
// Empty for any other name, also for one that holds more than a language
// name ("french audio", "english_alternatives").
std::string_view LocaleOfName(std::string_view name);

// "french|german|italian|spanish", for messages.
std::string_view LanguageOptions();

// What the name of a column tells about it.
enum class ColumnRole {
  Unnamed,   // no name, or one of no known meaning
  Language,  // the texts of a language (LocaleOfName)
  Text,      // texts of a side not named: front, back, word, meaning, ...
  Lesson,    // the lesson, chapter, unit or deck of each row
  NoText,    // no texts of a pair: id, tags, audio, notes, ...
};

struct ColumnNaming {
  ColumnRole role = ColumnRole::Unnamed;
  std::string_view locale;  // for Language
  // A two-letter code, which the first row's words may also be ("it",
  // "de", "es"): alone it does not make a header row.
  bool shortCode = false;
  // A column name of French, German, Italian or Spanish ("Vokabel", "mot",
  // "nota"), which is as well an everyday word that the foreign side of a
  // first pair may be: alone it does not make a header row either.
  bool foreignWord = false;
};

// The meaning of a column name by the tables in languages.cpp: the usual
// names of the columns in English and in the other four languages
// ("Übersetzung" and "Uebersetzung", "traducción", "Lektion", "notas").
ColumnNaming NameOfColumn(std::string_view name);

// No name of the tables, and no name anyone types, is longer; a longer
// one (a huge cell of a first row) folds to nothing at once instead of being
// normalised whole.
inline constexpr std::size_t kLongestFoldedName = 256;

// A name as the tables compare names: lower case, accents stripped, blanks,
// tabs, "_" and "-" left out ("Français" -> "francais"). Empty for a name
// of more than 256 bytes, which no name of the tables comes near, and for
// text that is not UTF-8; an empty folded name matches nothing.
std::string FoldedName(std::string_view name);

}  // namespace vocamira
