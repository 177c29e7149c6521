#include "interchange/judged_sides.h"

#include "interchange/html_text.h"
#include "interchange/languages.h"

namespace vocamira {

std::vector<std::size_t> SampledRows(const SourceTable& table) {
  std::vector<std::size_t> rows;
  std::size_t count = table.rows.size();
  if (count <= kSampledRows) {
    for (std::size_t i = 0; i < count; ++i) rows.push_back(i);
    return rows;
  }
  for (std::size_t i = 0; i < kSampledRows; ++i) rows.push_back(i * count / kSampledRows);
  return rows;
}

std::size_t ColumnWords::Texts() const {
  std::size_t texts = 0;
  for (const WordJudge::Verdict& row : rows) texts += row.words ? 1 : 0;
  return texts;
}

std::size_t ColumnWords::Known(std::size_t language) const {
  std::size_t known = 0;
  for (const WordJudge::Verdict& row : rows) known += (row.known & LanguageBit(language)) ? 1 : 0;
  return known;
}

std::size_t ColumnWords::Only(std::size_t a, std::size_t b) const {
  std::size_t only = 0;
  for (const WordJudge::Verdict& row : rows) {
    if ((row.known & LanguageBit(a)) != 0 && (row.known & LanguageBit(b)) == 0) ++only;
  }
  return only;
}

ColumnWords::Leader ColumnWords::Lead(LanguageSet among) const {
  Leader leader;
  std::size_t most = 0;
  for (std::size_t language = 0; language < kJudgedLocales.size(); ++language) {
    if ((among & LanguageBit(language)) == 0) continue;
    std::size_t known = Known(language);
    if (known > most) {
      most = known;
      leader.language = language;
      leader.tied = false;
    } else if (known == most && known > 0) {
      leader.tied = true;
    }
  }
  if (leader.language == kJudgedLocales.size()) return leader;
  leader.sure = true;
  for (std::size_t other = 0; other < kJudgedLocales.size(); ++other) {
    if (other == leader.language || (among & LanguageBit(other)) == 0) continue;
    if (!SureCount(Only(leader.language, other), Only(other, leader.language))) leader.sure = false;
  }
  return leader;
}

ColumnWords JudgeColumn(const SourceTable& table, std::size_t column,
                        const std::vector<std::size_t>& sampled, WordJudge& judge,
                        LanguageSet among) {
  ColumnWords words;
  words.column = column;
  words.judged = among;
  words.rows.reserve(sampled.size());
  for (std::size_t index : sampled) {
    const std::string* cell = index < table.rows.size() ? table.rows[index].Cell(column) : nullptr;
    if (cell == nullptr) {
      words.rows.push_back({});
    } else if (table.html) {
      words.rows.push_back(judge.Judge(HtmlToText(*cell), among));
    } else {
      words.rows.push_back(judge.Judge(*cell, among));
    }
  }
  return words;
}

std::string JudgedName(std::size_t language) {
  if (language == kEnglishIndex) return std::string(kEnglishName);
  const ListLanguage* list =
      language < kJudgedLocales.size() ? LanguageByLocale(kJudgedLocales[language]) : nullptr;
  return list != nullptr ? std::string(list->name) : std::string("unknown");
}

std::string ColumnShown(const SourceTable& table, std::size_t column) {
  std::string shown = "column " + std::to_string(column + 1);
  if (column < table.columns.size() && !table.columns[column].label.empty())
    shown += " \"" + table.columns[column].label + "\"";
  return shown;
}

}  // namespace vocamira
