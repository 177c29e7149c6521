#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "interchange/languages.h"
#include "interchange/source_table.h"

namespace vocamira {

// The XML vocabulary documents of the desktop trainers, read and written
// with pugixml.

enum class KvtmlVersion {
  FromDocument,  // 2 when the root says version 2 or holds <identifiers> or <entries>, else 1
  One,
  Two,
};

// Whether the text (without its byte-order mark) begins as an XML document.
bool LooksLikeXml(std::string_view text);

// A KVTML document (UTF-8, without its byte-order mark) as a table.
// Version 2: a column per <identifier> (its <name> and <locale>) in document
// order, a row per <entry> with the <text> of each <translation>; an entry
// without a translation for an identifier has no cell there.
// Version 1: column 0 is <o>, column N the Nth <t> of each <e>; a column's
// locale is its first "l" attribute, which later entries inherit.
// Rows carry the line of their element. Throws FormatError for XML that is
// not well-formed and for a document that is not KVTML.
SourceTable ReadKvtml(std::string_view xml, KvtmlVersion version = KvtmlVersion::FromDocument);
// The same, parsed in the buffer itself, which is left changed: the import
// of a large document then holds its text once, not twice. The entries of
// a version 2 document are read in parts of about `partBytes` (a test gives
// a small size; 0 reads the document whole), so the parser's tree of the
// whole document is never held.
inline constexpr std::size_t kKvtmlPartBytes = std::size_t{1} << 20;
SourceTable ReadKvtmlInPlace(std::span<char> xml, KvtmlVersion version = KvtmlVersion::FromDocument,
                             std::size_t partBytes = kKvtmlPartBytes);

struct KvtmlPair {
  std::string english;  // UTF-8
  std::string foreign;
};

// A KVTML 2.0 document: <information> (generator, title, date), the English
// identifier 0 (locale "en") and the language's identifier 1, an entry per
// pair with translations 0 and 1, and one lesson, named as the title,
// holding every entry, as the trainers keep each entry in a lesson.
std::string WriteKvtml(std::string_view title, std::string_view date, const ListLanguage& language,
                       const std::vector<KvtmlPair>& pairs);

// The generator named in written documents.
inline constexpr std::string_view kKvtmlGenerator = "Vocamira 2.0";

}  // namespace vocamira
