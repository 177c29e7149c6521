#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vocamira {

// Text tables as spreadsheets and flash-card programs write them (RFC 4180):
// records end with LF, CR LF or CR; a field that begins with a double quote
// runs to the next lone double quote, a doubled one standing for one, and may
// hold separators and line ends. Text between a closing quote and the next
// separator is kept, as lenient readers do.

struct TextRecord {
  int line = 0;  // the line the record begins on, from 1
  std::vector<std::string> fields;
  bool operator==(const TextRecord&) const = default;
};

// The records of `text`, whose first line is line `firstLine`. A quoted
// field without its closing quote is a FormatError at the line it begins on.
// Records that are empty or hold only blank fields are left out.
std::vector<TextRecord> SplitRecords(std::string_view text, char separator, int firstLine);

// The separator of a file without a header that names it: the most frequent
// of tab, ";" and "," outside quotes in the first line (in that order when
// as frequent); nullopt when the line holds none of them.
std::optional<char> DetectSeparator(std::string_view firstLine);

// One field as a writer puts it: in double quotes (inner quotes doubled)
// when it holds the separator, a quote, a CR or LF, or begins with "#",
// which a reader could take for a header line.
std::string QuotedField(std::string_view field, char separator);

}  // namespace vocamira
