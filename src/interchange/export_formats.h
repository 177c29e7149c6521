#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "interchange/languages.h"
#include "listformat/word_list.h"

namespace vocamira {

enum class ExportFormat { Csv, Tsv, Kvtml };

// "csv", "tsv" or "kvtml" (any case).
std::optional<ExportFormat> ExportFormatByName(std::string_view name);
// The format of an output file's extension: .csv; .tsv or .txt; .kvtml.
std::optional<ExportFormat> ExportFormatByExtension(std::string_view path);

struct ExportedList {
  std::string title;  // the list's name without extension, UTF-8
  const ListLanguage* language;
  std::vector<WordPair> pairs;  // code page 437, as read from the list
};

// The list in the format, UTF-8:
// - csv: RFC 4180 with CR LF, the header row "English,<language>";
// - tsv: the flash-card text form, header lines "#separator:tab",
//   "#html:false" and "#columns:English<TAB><language>", LF line ends;
// - kvtml: a KVTML 2.0 document dated `date` (YYYY-MM-DD).
// Fields are quoted where a reader would otherwise split or misread them.
std::string ExportText(const ExportedList& list, ExportFormat format, std::string_view date);

}  // namespace vocamira
