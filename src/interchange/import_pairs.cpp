#include "interchange/import_pairs.h"

#include <algorithm>
#include <array>
#include <optional>

#include "interchange/html_text.h"
#include "interchange/text_conversion.h"
#include "interchange/unicode_text.h"
#include "listformat/vocabulary_file.h"
#include "text/cp437.h"

namespace vocamira {
namespace {

std::string Quoted(const std::string& text) {
  return "\"" + text + "\"";
}

// No text of kMaxTextLength characters takes more bytes than this (four
// to a character); a longer field is refused before it is converted, which
// would cost memory and time by its size.
constexpr std::size_t kMaxFieldBytes = 4 * kMaxTextLength;

std::string_view LanguageNameOf(std::string_view locale) {
  if (locale == kEnglishLocale) return kEnglishName;
  const ListLanguage* language = LanguageByLocale(locale);
  return language != nullptr ? language->name : std::string_view();
}

std::optional<std::size_t> FirstColumn(const SourceTable& table, auto matches) {
  for (std::size_t i = 0; i < table.columns.size(); ++i) {
    if (matches(i, table.columns[i])) return i;
  }
  return std::nullopt;
}

bool AllDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

bool HasIds(const SourceTable& table) {
  return std::any_of(table.columns.begin(), table.columns.end(),
                     [](const SourceColumn& column) { return !column.id.empty(); });
}

// A column of --columns: by number (an id where the document has ids), by
// name, or by a language name its locale has.
std::optional<std::size_t> FindColumn(const SourceTable& table, const std::string& given) {
  if (AllDigits(given)) {
    if (HasIds(table))
      return FirstColumn(table, [&](std::size_t, const SourceColumn& c) { return c.id == given; });
    std::size_t number = given.size() > 6 ? 0 : std::stoul(given);
    if (number >= 1 && number <= std::max<std::size_t>(table.columns.size(), 2)) return number - 1;
    return std::nullopt;
  }
  std::string folded = FoldedName(given);
  auto named = FirstColumn(table, [&](std::size_t, const SourceColumn& c) {
    return !folded.empty() && FoldedName(c.label) == folded;
  });
  if (named) return named;
  std::string_view locale = LocaleOfName(given);
  if (locale.empty()) return std::nullopt;
  return FirstColumn(table, [&](std::size_t, const SourceColumn& c) { return c.locale == locale; });
}

SidesChoice Refused(std::string message, bool usage) {
  SidesChoice choice;
  choice.refusal = std::move(message);
  choice.usage = usage;
  return choice;
}

SidesChoice ChosenColumns(const SourceTable& table, const SidesRequest& request) {
  const auto& [englishGiven, foreignGiven] = *request.columns;
  auto english = FindColumn(table, englishGiven);
  auto foreign = FindColumn(table, foreignGiven);
  for (const auto& [found, given] : {std::pair{english, englishGiven}, {foreign, foreignGiven}}) {
    if (!found)
      return Refused("--columns: no column \"" + given + "\" (" + ColumnsFound(table) + ")", true);
  }
  if (*english == *foreign) return Refused("--columns names the same column twice", true);
  SidesChoice choice;
  choice.sides = {*english, *foreign, request.wanted};
  if (choice.sides.language == nullptr && *foreign < table.columns.size())
    choice.sides.language = LanguageByLocale(table.columns[*foreign].locale);
  return choice;
}

// Columns of texts in the order they are taken: those named as texts, then
// the unnamed ones.
std::vector<std::size_t> TextColumns(const SourceTable& table) {
  std::vector<std::size_t> columns;
  for (ColumnRole role : {ColumnRole::Text, ColumnRole::Unnamed}) {
    for (std::size_t i = 0; i < table.columns.size(); ++i) {
      if (table.columns[i].role == role && table.columns[i].locale.empty()) columns.push_back(i);
    }
  }
  return columns;
}

SidesChoice ByLanguageNames(const SourceTable& table, const SidesRequest& request) {
  auto english = FirstColumn(
      table, [](std::size_t, const SourceColumn& c) { return c.locale == kEnglishLocale; });
  if (!english) {
    // A column of texts whose name says no language may be the English one.
    bool unnamedTexts = !TextColumns(table).empty();
    return Refused("no column is English (" + ColumnsFound(table) + ")" +
                       (unnamedTexts ? "; --columns E,F chooses the English and the foreign "
                                       "column if one of the others is English"
                                     : ""),
                   false);
  }
  auto other = [&](auto matches) {
    return FirstColumn(
        table, [&](std::size_t i, const SourceColumn& c) { return i != *english && matches(c); });
  };
  SidesChoice choice;
  choice.sides.english = *english;
  choice.sides.language = request.wanted;
  std::optional<std::size_t> foreign;
  if (request.wanted != nullptr) {
    foreign = other([&](const SourceColumn& c) { return c.locale == request.wanted->locale; });
    bool otherLanguage = other([](const SourceColumn& c) {
                           return LanguageByLocale(c.locale) != nullptr;
                         }).has_value();
    if (!foreign && otherLanguage)
      return Refused(
          "no " + std::string(request.wanted->name) + " column (" + ColumnsFound(table) + ")",
          false);
  } else {
    foreign = other([](const SourceColumn& c) { return LanguageByLocale(c.locale) != nullptr; });
    if (foreign) choice.sides.language = LanguageByLocale(table.columns[*foreign].locale);
  }
  if (!foreign) foreign = other([](const SourceColumn& c) { return c.role == ColumnRole::Text; });
  if (!foreign)
    return Refused("no column of texts beside the English one (" + ColumnsFound(table) +
                       "); --columns E,F chooses the English and the foreign column",
                   false);
  choice.sides.foreign = *foreign;
  return choice;
}

struct Side {
  std::string_view name;  // "English", "French", ...
  std::size_t column;
};

// One side of a row; the reason when it cannot be written.
struct SideResult {
  ImportedText text;
  std::optional<std::string> refusal;
};

const std::string* EntityIn(const SourceRow& row, std::size_t column) {
  for (const auto& [number, entity] : row.entities) {
    if (number == column) return &entity;
  }
  return nullptr;
}

SideResult ImportSide(const SourceRow& row, const Side& side, bool html) {
  SideResult result;
  const std::string* cell = row.Cell(side.column);
  std::string name(side.name);
  if (cell == nullptr) {
    result.refusal = "there is no " + name + " text";
    return result;
  }
  if (cell->size() > kMaxFieldBytes) {
    result.refusal =
        "the " + name + " text is longer than " + std::to_string(kMaxTextLength) + " characters";
    return result;
  }
  if (const std::string* entity = EntityIn(row, side.column)) {
    result.refusal =
        "the " + name + " text holds the entity reference " + *entity + ", which is not expanded";
    return result;
  }
  result.text = ImportText(html ? HtmlToText(*cell) : *cell);
  const ImportedText& text = result.text;
  if (text.invalid) {
    result.refusal = "the " + name + " text is not valid UTF-8";
  } else if (text.unwritable) {
    std::u32string ch(1, *text.unwritable);
    result.refusal = Quoted(text.before) + ": " + Quoted(Utf8FromCodePoints(ch)) + " (" +
                     CodePointName(*text.unwritable) + ") is not in code page 437";
  } else if (text.cp437.empty()) {
    result.refusal = "the " + name + " side is empty";
  } else if (text.cp437.size() > kMaxTextLength) {
    result.refusal =
        "the " + name + " text is longer than " + std::to_string(kMaxTextLength) + " characters";
  }
  return result;
}

// The first markup in the sides of a table that does not say whether its
// texts are HTML: the row it is on, and the markup as a note shows it.
struct MarkupFound {
  std::size_t row;
  std::string markup;
};

std::optional<MarkupFound> FindMarkup(const SourceTable& table, const std::array<Side, 2>& sides) {
  if (!table.htmlUnsaid) return std::nullopt;
  for (std::size_t index = 0; index < table.rows.size(); ++index) {
    for (const Side& side : sides) {
      const std::string* cell = table.rows[index].Cell(side.column);
      if (cell == nullptr || cell->size() > kMaxFieldBytes) continue;
      if (auto markup = FirstMarkup(*cell)) return MarkupFound{index, std::move(*markup)};
    }
  }
  return std::nullopt;
}

// A field as a note shows it: on one line, trimmed, its first characters.
std::string ShownField(std::string_view text) {
  constexpr std::size_t kShownCharacters = 30;
  constexpr std::size_t kShownBytes = 4 * kShownCharacters;
  std::string_view head = text.substr(0, kShownBytes);
  // Cut where a character begins, so that the head stays UTF-8.
  while (head.size() < text.size() && !head.empty() &&
         (static_cast<unsigned char>(text[head.size()]) & 0xC0) == 0x80)
    head.remove_suffix(1);
  std::u32string characters = NormalisedCodePoints(head).value_or(std::u32string());
  bool cut = head.size() < text.size();
  while (!characters.empty() && IsUnicodeSpace(characters.front())) characters.erase(0, 1);
  if (characters.size() > kShownCharacters) {
    characters.resize(kShownCharacters);
    cut = true;
  }
  while (!characters.empty() && IsUnicodeSpace(characters.back())) characters.pop_back();
  return ShownText(characters) + (cut ? "..." : "");
}

// The fields of a row beyond the columns the header names, which no side
// takes: each told, as it is left out.
std::size_t TellFieldsBeyondNames(const SourceTable& table, const SourceRow& row,
                                  const std::array<Side, 2>& sides,
                                  std::vector<ImportNote>& notes) {
  std::size_t leftOut = 0;
  if (table.namedColumns == 0) return leftOut;
  for (const auto& cell : row.cells) {
    std::size_t column = cell.first;
    bool named = column < table.namedColumns || (column < table.columns.size() &&
                                                 table.columns[column].role != ColumnRole::Unnamed);
    bool side = column == sides[0].column || column == sides[1].column;
    if (named || side || cell.second.find_first_not_of(" \t\r\n") == std::string::npos) continue;
    notes.push_back({row.line, "field " + std::to_string(column + 1) + " (" +
                                   Quoted(ShownField(cell.second)) + ") is beyond the " +
                                   std::to_string(table.namedColumns) +
                                   " columns the header names: left out"});
    ++leftOut;
  }
  return leftOut;
}

// Neither side has a text: the row is no pair at all.
bool WithoutText(const SourceRow& row, const std::array<Side, 2>& sides) {
  return std::all_of(sides.begin(), sides.end(), [&row](const Side& side) {
    const std::string* cell = row.Cell(side.column);
    return cell == nullptr || cell->find_first_not_of(" \t\r\n") == std::string::npos;
  });
}

}  // namespace

SidesChoice ChooseSides(const SourceTable& table, const SidesRequest& request) {
  if (request.columns) return ChosenColumns(table, request);
  bool languageNamed = std::any_of(table.columns.begin(), table.columns.end(),
                                   [](const SourceColumn& c) { return !c.locale.empty(); });
  SidesChoice choice;
  if (languageNamed) {
    choice = ByLanguageNames(table, request);
    if (!choice.refusal.empty()) return choice;
  } else {
    std::vector<std::size_t> texts = TextColumns(table);
    choice.sides.english = texts.empty() ? 0 : texts[0];
    choice.sides.foreign = texts.size() > 1 ? texts[1] : (choice.sides.english == 0 ? 1 : 0);
    choice.sides.language = request.wanted;
  }
  if (request.swap) std::swap(choice.sides.english, choice.sides.foreign);
  return choice;
}

std::string ColumnsFound(const SourceTable& table) {
  std::string found;
  for (std::size_t i = 0; i < table.columns.size(); ++i) {
    const SourceColumn& column = table.columns[i];
    found += (i == 0 ? "" : ", ") + std::to_string(i + 1) + " " + Quoted(column.label);
    std::string_view language = LanguageNameOf(column.locale);
    if (!language.empty()) found += " " + std::string(language);
  }
  return "columns: " + (found.empty() ? std::string("none") : found);
}

ImportedPairs ImportPairs(const SourceTable& table, const ImportSides& sides) {
  ImportedPairs result;
  std::string_view languageName = sides.language != nullptr ? sides.language->name : "foreign";
  const std::array<Side, 2> rowSides = {
      {{kEnglishName, sides.english}, {languageName, sides.foreign}}};
  std::optional<MarkupFound> markup = FindMarkup(table, rowSides);
  bool html = table.html || markup.has_value();
  for (std::size_t index = 0; index < table.rows.size(); ++index) {
    const SourceRow& row = table.rows[index];
    if (markup && markup->row == index)
      result.notes.push_back(
          {row.line, "the texts hold HTML markup (" + Quoted(markup->markup) +
                         "): read as HTML (a line \"#html:false\" at the top keeps them "
                         "as they are)"});
    if (WithoutText(row, rowSides)) {
      result.notes.push_back({row.line, "entry without any text, left out"});
      ++result.leftOut;
      continue;
    }
    std::array<SideResult, 2> texts;
    std::optional<std::string> refusal;
    for (std::size_t i = 0; i < texts.size(); ++i) {
      texts[i] = ImportSide(row, rowSides[i], html);
      if (!refusal) refusal = texts[i].refusal;
    }
    if (refusal) {
      result.notes.push_back({row.line, "pair skipped: " + *refusal});
      ++result.leftOut;
      continue;
    }
    for (const SideResult& side : texts) {
      if (side.text.changed)
        result.notes.push_back({row.line, Quoted(side.text.before) + " written as " +
                                              Quoted(Cp437ToUtf8(side.text.cp437))});
    }
    result.fieldsLeftOut += TellFieldsBeyondNames(table, row, rowSides, result.notes);
    result.pairs.push_back({std::move(texts[0].text.cp437), std::move(texts[1].text.cp437)});
    result.rows.push_back(index);
  }
  return result;
}

}  // namespace vocamira
