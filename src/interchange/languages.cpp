#include "interchange/languages.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <vector>

#include "interchange/unicode_text.h"
#include "text/cp437.h"

namespace vocamira {
namespace {

// Each locale must be spelled exactly as in kLanguageNames, since LanguageByLocale compares
// without folding.
constexpr std::array<ListLanguage, 4> kLanguages = {{
    {"French", "french", ".frn", "fr"},
    {"German", "german", ".grm", "de"},
    {"Italian", "italian", ".ita", "it"},
    {"Spanish", "spanish", ".spn", "es"},
}};

// The names files give the five languages, the one table for table
// headers, KVTML identifier names and locales, "#columns:" and --language.
// Each row: the ISO 639-1 code, then the English name, the language's own
// name, its names in French, German, Italian and Spanish (those that differ),
// the ISO 639-2 codes (B and T) and the short forms found in real files.
struct LanguageNames {
  std::string_view locale;
  std::array<std::string_view, 12> names;  // empty ones unused
};

constexpr LanguageNames kLanguageNames[] = {
    {"en", {"English", "anglais", "Englisch", "inglese", "inglés", "eng", "engl"}},
    {"fr",
     {"French", "français", "Französisch", "francese", "francés", "fre", "fra", "fren", "franz",
      "frz"}},
    {"de",
     {"German", "Deutsch", "allemand", "tedesco", "alemán", "ger", "deu", "germ", "dt", "dtsch"}},
    {"it", {"Italian", "italiano", "italien", "Italienisch", "ita", "ital"}},
    {"es",
     {"Spanish", "español", "castellano", "espagnol", "Spanisch", "spagnolo", "spa", "span",
      "esp"}},
};

// Common names of the columns of vocabulary tables that are not language
// names, folded (FoldedName). A cell with one of them marks a header row.
struct ColumnName {
  std::string_view name;
  ColumnRole role;
};

// These names must be entered already folded (lowercase, no accents, blanks, '_' or '-'), because
// NameOfColumn compares them as they stand: "Note Type" is found as "notetype". The language names
// above are folded by code and need no such care.
constexpr ColumnName kColumnNames[] = {
    // Texts, without saying of which language.
    {"front", ColumnRole::Text},
    {"back", ColumnRole::Text},
    {"question", ColumnRole::Text},
    {"answer", ColumnRole::Text},
    {"word", ColumnRole::Text},
    {"words", ColumnRole::Text},
    {"meaning", ColumnRole::Text},
    {"term", ColumnRole::Text},
    {"definition", ColumnRole::Text},
    {"translation", ColumnRole::Text},
    {"expression", ColumnRole::Text},
    {"vocabulary", ColumnRole::Text},
    {"text", ColumnRole::Text},
    // How the rows are grouped.
    {"lesson", ColumnRole::Lesson},
    {"chapter", ColumnRole::Lesson},
    {"chapt", ColumnRole::Lesson},
    {"chap", ColumnRole::Lesson},
    {"unit", ColumnRole::Lesson},
    {"deck", ColumnRole::Lesson},
    {"lektion", ColumnRole::Lesson},
    {"kapitel", ColumnRole::Lesson},
    {"lecon", ColumnRole::Lesson},
    {"leccion", ColumnRole::Lesson},
    {"lezione", ColumnRole::Lesson},
    // What is no text of a pair.
    {"id", ColumnRole::NoText},
    {"guid", ColumnRole::NoText},
    {"nr", ColumnRole::NoText},
    {"number", ColumnRole::NoText},
    {"tags", ColumnRole::NoText},
    {"tag", ColumnRole::NoText},
    {"notes", ColumnRole::NoText},
    {"note", ColumnRole::NoText},
    {"notetype", ColumnRole::NoText},
    {"comment", ColumnRole::NoText},
    {"comments", ColumnRole::NoText},
    {"example", ColumnRole::NoText},
    {"examples", ColumnRole::NoText},
    {"audio", ColumnRole::NoText},
    {"sound", ColumnRole::NoText},
    {"image", ColumnRole::NoText},
    {"picture", ColumnRole::NoText},
    {"pronunciation", ColumnRole::NoText},
    {"ipa", ColumnRole::NoText},
    {"type", ColumnRole::NoText},
    {"wordtype", ColumnRole::NoText},
    {"gender", ColumnRole::NoText},
    {"plural", ColumnRole::NoText},
    {"section", ColumnRole::NoText},
    {"sec", ColumnRole::NoText},
    {"page", ColumnRole::NoText},
    {"keywords", ColumnRole::NoText},
    {"keyword", ColumnRole::NoText},
    {"due", ColumnRole::NoText},
    {"interval", ColumnRole::NoText},
    {"ease", ColumnRole::NoText},
    {"stability", ColumnRole::NoText},
    {"difficulty", ColumnRole::NoText},
    {"reps", ColumnRole::NoText},
    {"lapses", ColumnRole::NoText},
};

// The same names in French, German, Italian and Spanish, as files write
// them (accents, and the German spellings without umlauts, are folded or
// listed). Each is also an everyday word of its language ("mot", "Wort",
// "nota", "sens") that the foreign side of a first pair may be, so it marks
// a header only in a row of nothing but names (ColumnNaming::foreignWord);
// the lesson words above were known before and keep marking one alone.
constexpr ColumnName kForeignColumnNames[] = {
    // Texts: the word, its meaning, its translation, the two sides of a card.
    {"Wort", ColumnRole::Text},
    {"Wörter", ColumnRole::Text},
    {"Woerter", ColumnRole::Text},
    {"Vokabel", ColumnRole::Text},
    {"Vokabeln", ColumnRole::Text},
    {"Begriff", ColumnRole::Text},
    {"Begriffe", ColumnRole::Text},
    {"Ausdruck", ColumnRole::Text},
    {"Bedeutung", ColumnRole::Text},
    {"Übersetzung", ColumnRole::Text},
    {"Uebersetzung", ColumnRole::Text},
    {"Vorderseite", ColumnRole::Text},
    {"Rückseite", ColumnRole::Text},
    {"Rueckseite", ColumnRole::Text},
    {"Frage", ColumnRole::Text},
    {"Antwort", ColumnRole::Text},
    {"mot", ColumnRole::Text},
    {"mots", ColumnRole::Text},
    {"terme", ColumnRole::Text},
    {"vocabulaire", ColumnRole::Text},
    {"sens", ColumnRole::Text},
    {"signification", ColumnRole::Text},
    {"traduction", ColumnRole::Text},
    {"définition", ColumnRole::Text},
    {"recto", ColumnRole::Text},
    {"verso", ColumnRole::Text},
    {"réponse", ColumnRole::Text},
    {"parola", ColumnRole::Text},
    {"parole", ColumnRole::Text},
    {"vocabolo", ColumnRole::Text},
    {"termine", ColumnRole::Text},
    {"vocabolario", ColumnRole::Text},
    {"significato", ColumnRole::Text},
    {"traduzione", ColumnRole::Text},
    {"definizione", ColumnRole::Text},
    {"espressione", ColumnRole::Text},
    {"fronte", ColumnRole::Text},
    {"retro", ColumnRole::Text},
    {"domanda", ColumnRole::Text},
    {"risposta", ColumnRole::Text},
    {"palabra", ColumnRole::Text},
    {"palabras", ColumnRole::Text},
    {"vocablo", ColumnRole::Text},
    {"término", ColumnRole::Text},
    {"vocabulario", ColumnRole::Text},
    {"significado", ColumnRole::Text},
    {"traducción", ColumnRole::Text},
    {"definición", ColumnRole::Text},
    {"expresión", ColumnRole::Text},
    {"anverso", ColumnRole::Text},
    {"reverso", ColumnRole::Text},
    {"pregunta", ColumnRole::Text},
    {"respuesta", ColumnRole::Text},
    // How the rows are grouped.
    {"Einheit", ColumnRole::Lesson},
    {"Lerneinheit", ColumnRole::Lesson},
    {"chapitre", ColumnRole::Lesson},
    {"unité", ColumnRole::Lesson},
    {"capitolo", ColumnRole::Lesson},
    {"unità", ColumnRole::Lesson},
    {"capítulo", ColumnRole::Lesson},
    {"unidad", ColumnRole::Lesson},
    // What is no text of a pair: notes, comments, examples, the grammar.
    {"Notiz", ColumnRole::NoText},
    {"Notizen", ColumnRole::NoText},
    {"Anmerkung", ColumnRole::NoText},
    {"Anmerkungen", ColumnRole::NoText},
    {"Bemerkung", ColumnRole::NoText},
    {"Kommentar", ColumnRole::NoText},
    {"Beispiel", ColumnRole::NoText},
    {"Beispiele", ColumnRole::NoText},
    {"Beispielsatz", ColumnRole::NoText},
    {"Aussprache", ColumnRole::NoText},
    {"Geschlecht", ColumnRole::NoText},
    {"Wortart", ColumnRole::NoText},
    {"remarque", ColumnRole::NoText},
    {"remarques", ColumnRole::NoText},
    {"commentaire", ColumnRole::NoText},
    {"exemple", ColumnRole::NoText},
    {"exemples", ColumnRole::NoText},
    {"prononciation", ColumnRole::NoText},
    {"genre", ColumnRole::NoText},
    {"pluriel", ColumnRole::NoText},
    {"nota", ColumnRole::NoText},
    {"commento", ColumnRole::NoText},
    {"esempio", ColumnRole::NoText},
    {"esempi", ColumnRole::NoText},
    {"pronuncia", ColumnRole::NoText},
    {"genere", ColumnRole::NoText},
    {"plurale", ColumnRole::NoText},
    {"notas", ColumnRole::NoText},
    {"comentario", ColumnRole::NoText},
    {"ejemplo", ColumnRole::NoText},
    {"ejemplos", ColumnRole::NoText},
    {"pronunciación", ColumnRole::NoText},
    {"género", ColumnRole::NoText},
};

struct FoldedLanguageName {
  std::string folded;
  std::string_view locale;
};

// The table is filled on the first call and kept, so the names are not folded again for each
// lookup. The locale itself goes in as a name too, which is how "de" finds German.
const std::vector<FoldedLanguageName>& FoldedLanguageNames() {
  static const std::vector<FoldedLanguageName> names = [] {
    std::vector<FoldedLanguageName> out;
    for (const LanguageNames& language : kLanguageNames) {
      out.push_back({FoldedName(language.locale), language.locale});
      for (std::string_view name : language.names) {
        if (!name.empty()) out.push_back({FoldedName(name), language.locale});
      }
    }
    return out;
  }();
  return names;
}

// Expects text that has been through FoldedName; an unknown name gives an empty view. The first
// match wins, so one spelling must not stand under two languages.
std::string_view LocaleOfFolded(std::string_view folded) {
  for (const FoldedLanguageName& name : FoldedLanguageNames()) {
    if (name.folded == folded) return name.locale;
  }
  return {};
}

struct FoldedColumnName {
  std::string folded;
  ColumnRole role;
};

// kForeignColumnNames as FoldedName gives them, folded once.
const std::vector<FoldedColumnName>& FoldedForeignColumnNames() {
  static const std::vector<FoldedColumnName> names = [] {
    std::vector<FoldedColumnName> out;
    for (const ColumnName& column : kForeignColumnNames)
      out.push_back({FoldedName(column.name), column.role});
    return out;
  }();
  return names;
}

bool AllLetters(std::string_view text) {
  // The cast matters: a byte of a UTF-8 sequence may be a negative char, which isalpha must not be
  // given.
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; });
}

bool AllDigits(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

// "AT", "GB", "419", optionally followed by ".UTF-8" or "@euro".
bool IsRegion(std::string_view rest) {
  // "AT.UTF-8" is cut to "AT"; without '.' or '@' the whole text stays.
  rest = rest.substr(0, rest.find_first_of(".@"));
  return (rest.size() == 2 && AllLetters(rest)) || (rest.size() == 3 && AllDigits(rest));
}

// A locale's language code: "de" of "de_AT", when what follows is a region.
std::string_view CodeBeforeRegion(std::string_view name) {
  std::size_t split = name.find_first_of("_-");
  // Only the first separator counts, and all after it must be a region: "de-AT" gives "de", but
  // "note-type" gives nothing, as "type" is neither two letters nor three digits.
  if (split == std::string_view::npos || split == 0 || !IsRegion(name.substr(split + 1))) return {};
  return name.substr(0, split);
}

std::string_view Trimmed(std::string_view text) {
  std::size_t start = text.find_first_not_of(" \t\r\n");
  if (start == std::string_view::npos) return {};
  return text.substr(start, text.find_last_not_of(" \t\r\n") - start + 1);
}

}  // namespace

std::span<const ListLanguage> ListLanguages() {
  return kLanguages;
}

// The dot is part of the extension, so "frn" without it finds nothing.
const ListLanguage* LanguageByExtension(std::string_view extension) {
  for (const ListLanguage& language : kLanguages) {
    if (FoldCase(language.extension) == FoldCase(extension)) return &language;
  }
  return nullptr;
}

const ListLanguage* LanguageByLocale(std::string_view locale) {
  for (const ListLanguage& language : kLanguages) {
    if (language.locale == locale) return &language;
  }
  return nullptr;
}

// Takes any name LocaleOfName knows, such as "Deutsch" or "de_AT". "english" gives "en", which no
// list language has, and so null.
const ListLanguage* LanguageByOption(std::string_view option) {
  return LanguageByLocale(LocaleOfName(option));
}

std::string FoldedName(std::string_view name) {
  std::string folded;
  // The limit counts bytes, not characters. A name over it, like one that can't be normalised,
  // folds to empty text.
  if (name.size() > kLongestFoldedName) return folded;
  std::u32string characters = NormalisedCodePoints(name).value_or(std::u32string());
  for (char32_t ch : characters) {
    std::u32string base = ch < 0x80 ? std::u32string(1, ch) : BaseCharacters(ch);
    for (char32_t part : base) {
      if (part == U' ' || part == U'\t' || part == U'_' || part == U'-') continue;
      // Lowercasing comes after the split into base characters, so that a capital left by an
      // accented letter is lowered too.
      if (part >= U'A' && part <= U'Z') part += U'a' - U'A';
      folded += Utf8FromCodePoints(std::u32string(1, part));
    }
  }
  return folded;
}

std::string_view LocaleOfName(std::string_view name) {
  name = Trimmed(name);
  if (name.empty()) return {};
  // The whole name is tried first, and a region is split off only if that fails: "es-419" folds to
  // "es419", which is unknown, and then "es" is found.
  std::string_view locale = LocaleOfFolded(FoldedName(name));
  if (locale.empty()) {
    std::string_view code = CodeBeforeRegion(name);
    if (!code.empty()) locale = LocaleOfFolded(FoldedName(code));
  }
  return locale;
}

ColumnNaming NameOfColumn(std::string_view name) {
  ColumnNaming naming;
  std::string_view trimmed = Trimmed(name);
  naming.locale = LocaleOfName(trimmed);
  if (!naming.locale.empty()) {
    naming.role = ColumnRole::Language;
    naming.shortCode = trimmed.size() == 2;
    return naming;
  }
  std::string folded = FoldedName(trimmed);
  for (const ColumnName& column : kColumnNames) {
    if (column.name == folded) naming.role = column.role;
  }
  if (naming.role != ColumnRole::Unnamed) return naming;
  for (const FoldedColumnName& column : FoldedForeignColumnNames()) {
    if (column.folded == folded) {
      naming.role = column.role;
      naming.foreignWord = true;
    }
  }
  return naming;
}

// Written out by hand: a language added to kLanguages must be added here as well.
std::string_view LanguageOptions() {
  return "french|german|italian|spanish";
}

}  // namespace vocamira
