#include "interchange/import_pairs.h"

#include <array>
#include <optional>

#include "interchange/html_text.h"
#include "interchange/text_conversion.h"
#include "interchange/unicode_text.h"
#include "listformat/vocabulary_file.h"
#include "text/cp437.h"

namespace vocamira {
namespace {

bool IsListLocale(const std::string& locale) {
  return !locale.empty() && LanguageByLocale(locale) != nullptr;
}

std::optional<std::size_t> FirstOtherColumn(const SourceTable& table, std::size_t english,
                                            auto matches) {
  for (std::size_t i = 0; i < table.columns.size(); ++i) {
    if (i != english && matches(table.columns[i])) return i;
  }
  return std::nullopt;
}

std::string Quoted(const std::string& text) {
  return "\"" + text + "\"";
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

SideResult ImportSide(const SourceRow& row, const Side& side, bool html) {
  SideResult result;
  const std::string* cell = row.Cell(side.column);
  if (cell == nullptr) {
    result.refusal = "there is no " + std::string(side.name) + " text";
    return result;
  }
  result.text = ImportText(html ? HtmlToText(*cell) : *cell);
  const ImportedText& text = result.text;
  if (text.invalid) {
    result.refusal = "the " + std::string(side.name) + " text is not valid UTF-8";
  } else if (text.unwritable) {
    std::u32string ch(1, *text.unwritable);
    result.refusal = Quoted(text.before) + ": " + Quoted(Utf8FromCodePoints(ch)) + " (" +
                     CodePointName(*text.unwritable) + ") is not in code page 437";
  } else if (text.cp437.empty()) {
    result.refusal = "the " + std::string(side.name) + " side is empty";
  } else if (text.cp437.size() > kMaxTextLength) {
    result.refusal = "the " + std::string(side.name) + " text is longer than " +
                     std::to_string(kMaxTextLength) + " characters";
  }
  return result;
}

}  // namespace

ImportSides ChooseSides(const SourceTable& table, const ListLanguage* wanted, bool swap) {
  ImportSides sides;
  auto english = FirstOtherColumn(table, table.columns.size(), [](const SourceColumn& column) {
    return column.locale == kEnglishLocale;
  });
  sides.english = english.value_or(0);
  std::optional<std::size_t> foreign;
  if (wanted != nullptr) {
    sides.language = wanted;
    foreign = FirstOtherColumn(table, sides.english, [wanted](const SourceColumn& column) {
      return column.locale == wanted->locale;
    });
  } else {
    foreign = FirstOtherColumn(table, sides.english, [](const SourceColumn& column) {
      return IsListLocale(column.locale);
    });
    if (foreign) sides.language = LanguageByLocale(table.columns[*foreign].locale);
  }
  if (!foreign) foreign = FirstOtherColumn(table, sides.english, [](const auto&) { return true; });
  sides.foreign = foreign.value_or(sides.english == 0 ? 1 : 0);
  if (swap) std::swap(sides.english, sides.foreign);
  return sides;
}

ImportedPairs ImportPairs(const SourceTable& table, const ImportSides& sides) {
  ImportedPairs result;
  std::string_view languageName = sides.language != nullptr ? sides.language->name : "foreign";
  const std::array<Side, 2> rowSides = {
      {{kEnglishName, sides.english}, {languageName, sides.foreign}}};
  for (const SourceRow& row : table.rows) {
    std::array<SideResult, 2> texts;
    std::optional<std::string> refusal;
    for (std::size_t i = 0; i < texts.size(); ++i) {
      texts[i] = ImportSide(row, rowSides[i], table.html);
      if (!refusal) refusal = texts[i].refusal;
    }
    if (refusal) {
      result.notes.push_back({row.line, "pair skipped: " + *refusal});
      continue;
    }
    for (const SideResult& side : texts) {
      if (side.text.changed)
        result.notes.push_back({row.line, Quoted(side.text.before) + " written as " +
                                              Quoted(Cp437ToUtf8(side.text.cp437))});
    }
    result.pairs.push_back({texts[0].text.cp437, texts[1].text.cp437});
  }
  return result;
}

}  // namespace vocamira
