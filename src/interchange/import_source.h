#pragma once

#include <string>
#include <string_view>

#include "interchange/source_table.h"
#include "interchange/text_table.h"

namespace vocamira {

// The table of an import file, its format found from the content: an XML
// root is KVTML (1 or 2), anything else a text table (a flash-card export
// when it has "#" header lines, else CSV with the separator of its first
// line; `headerRow` says whether its first row names the columns). A UTF-8 byte-order mark is
// passed over. Throws FormatError for text that is not UTF-8 (UTF-16 named as such) and for
// whatever the format's reader refuses.
SourceTable ReadImportSource(std::string_view bytes, HeaderRow headerRow = HeaderRow::Guess);
// The same, a KVTML document parsed in `bytes` itself (ReadKvtmlInPlace),
// which is left changed.
SourceTable ReadImportSourceInPlace(std::string& bytes, HeaderRow headerRow = HeaderRow::Guess);

}  // namespace vocamira
