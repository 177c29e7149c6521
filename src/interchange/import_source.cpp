#include "interchange/import_source.h"

#include <algorithm>

#include "interchange/kvtml.h"
#include "interchange/text_table.h"
#include "interchange/unicode_text.h"

namespace vocamira {

namespace {

// The text of the file without its byte-order mark, once it is known to be
// UTF-8.
std::string_view CheckedText(std::string_view bytes) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  // Spreadsheets save "Unicode text" as UTF-16 with its byte-order mark.
  if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF"))
    throw FormatError(1, "this is UTF-16 text; save the file as UTF-8 and import it again");
  if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
  if (auto bad = FirstInvalidUtf8(bytes)) {
    int line = 1 + static_cast<int>(std::count(bytes.begin(), bytes.begin() + *bad, '\n'));
    throw FormatError(line, "this is not UTF-8 text; save the file as UTF-8 and import it again");
  }
  return bytes;
}

}  // namespace

SourceTable ReadImportSource(std::string_view bytes, HeaderRow headerRow) {
  std::string_view text = CheckedText(bytes);
  if (LooksLikeXml(text)) return ReadKvtml(text);
  return ReadTextTable(text, headerRow);
}

SourceTable ReadImportSourceInPlace(std::string& bytes, HeaderRow headerRow) {
  std::string_view text = CheckedText(bytes);
  if (LooksLikeXml(text))
    return ReadKvtmlInPlace(std::span<char>(bytes).subspan(bytes.size() - text.size()));
  return ReadTextTable(text, headerRow);
}

}  // namespace vocamira
