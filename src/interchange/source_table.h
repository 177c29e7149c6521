#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "interchange/languages.h"

namespace vocamira {

// What an import reads from any of its formats: columns of texts, one row a
// pair-to-be. A CSV column, a flash-card field and a KVTML identifier are all
// columns; the import chooses the English and the foreign one.
struct SourceColumn {
  std::string label;   // the header cell or identifier name, UTF-8; may be empty
  std::string locale;  // the column's language as LocaleOfName gives it ("fr"); may be empty
  std::string id;      // a KVTML identifier's id; empty elsewhere
  ColumnRole role = ColumnRole::Unnamed;
};

struct SourceRow {
  int line = 0;  // where the row begins in the file, from 1
  // UTF-8 texts by column number. A KVTML entry may name any identifier, so
  // only the texts it has are kept.
  std::vector<std::pair<std::size_t, std::string>> cells;
  // The lesson the row belongs to, its parts joined by "::" as flash-card
  // decks are ("Unit 1::Food"); empty when the file does not say.
  std::string lesson;
  // Columns whose text holds an entity reference that was not expanded
  // ("&x;" of a document type), with the first such reference.
  std::vector<std::pair<std::size_t, std::string>> entities;

  // The text in the column, or nullptr where the row has none.
  const std::string* Cell(std::size_t column) const {
    for (const auto& [number, text] : cells) {
      if (number == column) return &text;
    }
    return nullptr;
  }
  // Of several texts given for a column, the first counts.
  void AddCell(std::size_t column, std::string text) {
    cells.emplace_back(column, std::move(text));
  }
};

struct SourceTable {
  std::vector<SourceColumn> columns;
  std::vector<SourceRow> rows;
  bool html = false;  // the texts are HTML (a flash-card export with #html:true)
  // A text table with no "#html:" line, whose texts may be HTML all the same
  // (older flash-card exports have no header lines): the import reads them
  // as HTML when its sides hold markup (FirstMarkup).
  bool htmlUnsaid = false;
  // The columns are named: by a header row, "#columns:" or KVTML
  // identifiers.
  bool header = false;
  // How many columns the names give, up to the last that is not blank; a
  // row's fields beyond them are named by nothing. 0 without names.
  std::size_t namedColumns = 0;
  // The line of a first row taken for the names of the columns by common
  // column names alone (word, front, ...), which a pair may also hold; 0
  // when there is none.
  int guessedHeaderLine = 0;
};

// A file that cannot be read as its format: nothing is imported from it.
struct FormatError : std::runtime_error {
  FormatError(int lineNumber, const std::string& message)
      : std::runtime_error(message), line(lineNumber) {}
  int line;  // 0 when the fault has no line
};

}  // namespace vocamira
