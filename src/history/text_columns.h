#pragma once

// What the history's texts share: times as the learner reads them and as
// other programs read them, plurals, and tables of columns.

#include <cstdint>
#include <string>
#include <vector>

namespace vocamira::history {

// Local "2026-12-20" and "2026-12-20 09:15"; UTC "2026-12-20T09:15:00Z".
std::string LocalDate(std::int64_t seconds);
std::string LocalDayAndTime(std::int64_t seconds);
std::string IsoTime(std::int64_t seconds);

// "1 pair", "2 pairs".
std::string Plural(int count, const char* word);

// Columns on the terminal: one per character (the texts are those of word
// lists, letters of code page 437, in UTF-8).
std::size_t Width(const std::string& utf8);
std::string Padded(const std::string& text, std::size_t width);

// Rows of texts under their headings, each column as wide as its widest
// text, two blanks between columns, no blanks at a row's end.
class TextColumns {
 public:
  explicit TextColumns(std::vector<std::string> headings);
  void AddRow(std::vector<std::string> texts);
  // Every row (the headings first), each after `indent`.
  std::string Text(const std::string& indent) const;

 private:
  std::vector<std::vector<std::string>> rows_;
};

}  // namespace vocamira::history
