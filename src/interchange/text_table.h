#pragma once

#include <string_view>

#include "interchange/source_table.h"

namespace vocamira {

// Whether the first row of a table without "#columns:" names the columns:
// as the row looks (NamesColumns in text_table.cpp), or as --header and
// --no-header say.
enum class HeaderRow { Guess, Present, Absent };

// A CSV file or a flash-card text export (without its byte-order mark) as a
// table.
//
// Header lines at the top, each "#key:value", are honoured: "separator"
// (Comma, Semicolon, Tab, Space, Pipe, Colon, any case, or the character
// itself), "html" (true: the texts are HTML; any other value: they are not;
// without the line, `htmlUnsaid`), "columns" (the column names,
// split by the separator), "guid column", "notetype column" and "tags
// column" (1-based numbers of columns that hold no texts), "deck column"
// (the column of each row's deck, its lesson) and "deck" (the deck of every
// row). Other "#" lines at the top are ignored.
//
// Without a separator header the separator is found from the first line
// (DetectSeparator). The names of "#columns:" name the columns; without
// them, a header row does (`headerRow`), and is not a row. A column's name
// gives its role and language (NameOfColumn); a column named lesson,
// chapter, unit or deck gives each row its lesson.
//
// Throws FormatError for a separator it cannot use, a column number that is
// no number, a quoted text without its end, and a file with no separator.
SourceTable ReadTextTable(std::string_view text, HeaderRow headerRow = HeaderRow::Guess);

}  // namespace vocamira
