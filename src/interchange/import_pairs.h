#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "interchange/languages.h"
#include "interchange/source_table.h"
#include "listformat/word_list.h"

namespace vocamira {

// Which columns of a table are the English and the foreign side, and the
// language of the list.
struct ImportSides {
  std::size_t english = 0;
  std::size_t foreign = 1;
  const ListLanguage* language = nullptr;  // nullptr: neither the caller nor the file says
};

// What the command line says of the sides.
struct SidesRequest {
  const ListLanguage* wanted = nullptr;  // --language, or the extension of -o
  bool swap = false;                     // --swap
  // --columns E,F: each a column number from 1 (of a KVTML document: an
  // identifier id), or a column's name, or a language name its locale has.
  std::optional<std::pair<std::string, std::string>> columns;
};

struct SidesChoice {
  ImportSides sides;
  std::string refusal;  // empty when the sides are chosen; else why not
  bool usage = false;   // the refusal is of the command line, not of the file
  // What the words were judged to say, each told on its own line (no line
  // number): "column 2 "Meaning" read as English: 37 of 40 texts are
  // English words".
  std::vector<std::string> notes;
};

class WordJudge;

// The sides, in this order of rules:
// - --columns chooses both (a usage refusal when one is not found, or both
//   are the same); the language comes from `wanted`, else the foreign
//   column's locale.
// - When columns are named after languages (LocaleOfName), the English one
//   is the first "en" column and the foreign one the first column of
//   `wanted`, else the first of a list language, which gives the language;
//   without either, the first other column of texts (ColumnRole::Text).
//   No English column, no column of `wanted`, or no foreign column at all is
//   a refusal of the file that names the columns found.
// - Otherwise the first two columns of texts: those named as texts (front,
//   back, word, ...), then the unnamed ones; columns of no texts (id, tags,
//   lesson, ...) are passed over. English is the first.
// `swap` exchanges the two sides as found, except under --columns.
//
// With `words` (WordJudge, word_languages.h, with all five dictionaries;
// without them one note says that the words were not judged, and the rules
// above are all), the texts of a sample of rows are judged too:
// - Where no column is named after a language (no header, or names such
//   as word, meaning, front, back), the words choose the English column
//   and the foreign one among the columns of texts, and the language when
//   `wanted` does not name it, when they are sure (SureCount). When they
//   are not, the sides above stand if `wanted` names the language and the
//   words do not lean the other way (the foreign column English, or the
//   two columns the other way round); else the file is refused, with the
//   likeliest reading and the options that take it.
// - Where columns are named after languages, the names choose; the words
//   find an English column when none is named, and the language of a
//   foreign column that no name or `wanted` gives. A column named English
//   whose words are plainly less English than the other side's is told in a
//   note with the figures (the names still choose).
// - Under --swap the sides are as above, swapped, and under --columns as
//   given: the words only give a language that nothing names.
// A column of texts beside the English one may be one the names do not
// know ("Native"), when its texts hold words.
SidesChoice ChooseSides(const SourceTable& table, const SidesRequest& request,
                        WordJudge* words = nullptr);

// "columns: 1 "id", 2 "english" English, ...", for messages.
std::string ColumnsFound(const SourceTable& table);

// A change made to a text or a pair left out, with the line of the file.
struct ImportNote {
  int line;
  std::string message;
  // Something of the file was left out (a pair, a field), not only changed:
  // told under --quiet too.
  bool leftOut = false;
};

struct ImportedPairs {
  std::vector<WordPair> pairs;    // code page 437, in the order of the file
  std::vector<std::size_t> rows;  // the table row of each pair
  std::vector<ImportNote> notes;
  std::size_t leftOut = 0;  // rows not made into pairs (each has a note)
  // Fields of the pairs beyond the columns the header names (each has a
  // note).
  std::size_t fieldsLeftOut = 0;
};

// Every row made into a pair by ImportText (HTML read as its text first):
// a pair is left out when a side is missing or empty, holds a character
// that cannot be written or an entity reference that was not expanded, or
// is longer than the list reader takes; a field too long by its bytes is
// refused before it is converted. A pair whose texts were changed is kept,
// with a note for each changed text.
//
// The texts are HTML when the table says so, and also, with one note on
// the line of the first markup, when a table that does not say (no
// "#html:" line) has markup in a side (FirstMarkup: "<br>", "&nbsp;"; not
// "a < b" nor "rock & roll").
//
// Under a header, a field of a pair beyond the columns the names give
// (`namedColumns`), in no side and of no role, is told on its line as left
// out.
ImportedPairs ImportPairs(const SourceTable& table, const ImportSides& sides);

}  // namespace vocamira
