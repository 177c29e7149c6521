#pragma once

#include <string_view>

#include "interchange/source_table.h"

namespace vocamira {

// A CSV file or a flash-card text export (without its byte-order mark) as a
// table.
//
// Header lines at the top, each "#key:value", are honoured: "separator"
// (Comma, Semicolon, Tab, Space, Pipe, Colon, any case, or the character
// itself), "html" (true: the texts are HTML), "columns" (the column names,
// split by the separator), and "guid column", "notetype column", "deck
// column" and "tags column" (1-based numbers of columns that hold no texts
// and are left out). Other "#" lines at the top are ignored.
//
// Without a separator header the separator is found from the first line
// (DetectSeparator). The names of "#columns:" name the columns; without
// them, a first row whose every cell is English, French, German, Italian or
// Spanish (any case) does, and is not a row. Such names give the columns'
// locales.
//
// Throws FormatError for a separator it cannot use, a column number that is
// no number, a quoted text without its end, and a file with no separator.
SourceTable ReadTextTable(std::string_view text);

}  // namespace vocamira
