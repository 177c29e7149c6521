#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "interchange/source_table.h"
#include "interchange/word_languages.h"

namespace vocamira {

// What the words of a table's columns say of their languages, for
// ChooseSides (import_pairs.h). The rows judged are a sample spread evenly
// over the table, kSampledRows of them at most, the same for every column.
inline constexpr std::size_t kSampledRows = 48;
std::vector<std::size_t> SampledRows(const SourceTable& table);

// The verdicts of a column's sampled texts.
struct ColumnWords {
  std::size_t column = 0;
  std::vector<WordJudge::Verdict> rows;  // by sampled row
  LanguageSet judged = 0;                // the languages asked

  // Sampled texts with words.
  std::size_t Texts() const;
  // Of them, those whose words `language` knows.
  std::size_t Known(std::size_t language) const;
  // Those `a` knows and `b` does not.
  std::size_t Only(std::size_t a, std::size_t b) const;
  // The language of the most texts known among `among` (the first of the
  // program's order on a tie), and whether it is sure: for each other,
  // the texts it knows and the other does not beat the reverse
  // (SureCount).
  struct Leader {
    std::size_t language = kJudgedLocales.size();  // none: no text has words
    bool sure = false;
    bool tied = false;  // another language knows as many texts
  };
  Leader Lead(LanguageSet among) const;
};

ColumnWords JudgeColumn(const SourceTable& table, std::size_t column,
                        const std::vector<std::size_t>& sampled, WordJudge& judge,
                        LanguageSet among);

// "English", "French", ... of a judged language.
std::string JudgedName(std::size_t language);
// "column 2 \"Meaning\"", or "column 2" of a column without a name.
std::string ColumnShown(const SourceTable& table, std::size_t column);

}  // namespace vocamira
