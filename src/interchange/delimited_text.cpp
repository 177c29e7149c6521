/*
 * Splits delimited text into records of fields, and quotes single fields for writing. SplitRecords
 * runs a RecordSplitter over the text in one pass; its methods go from record to field to quoted
 * part and share one position and one line count. DetectSeparator can pick the separator from the
 * first line beforehand. A quoted text that never closes throws FormatError.
 */
#include "interchange/delimited_text.h"

#include <algorithm>
#include <array>

#include "interchange/source_table.h"

namespace vocamira {
namespace {

constexpr char kQuote = '"';

// Holds a view, so the text must outlive it, and is used up by one call of Split.
class RecordSplitter {
 public:
  RecordSplitter(std::string_view text, char separator, int firstLine)
      : text_(text), separator_(separator), line_(firstLine) {}

  std::vector<TextRecord> Split() {
    std::vector<TextRecord> records;
    while (pos_ < text_.size()) {
      TextRecord record = ReadRecord();
      // Drops records whose fields are all empty or blank, such as ";;" with a semicolon; their
      // lines are still counted.
      bool blank = std::all_of(record.fields.begin(), record.fields.end(), [](const auto& field) {
        return std::all_of(field.begin(), field.end(),
                           [](char c) { return c == ' ' || c == '\t'; });
      });
      if (!blank) records.push_back(std::move(record));
    }
    return records;
  }

 private:
  bool AtLineEnd() const { return text_[pos_] == '\n' || text_[pos_] == '\r'; }

  // Consumes one line end (CR LF counts as one) and counts it.
  void SkipLineEnd() {
    if (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') ++pos_;
    ++pos_;
    ++line_;
  }

  TextRecord ReadRecord() {
    TextRecord record;
    // Taken before the fields are read, since a quoted one may span lines and move line_ on.
    record.line = line_;
    // Records of a table have as many fields as the one before, mostly.
    record.fields.reserve(lastFields_);
    for (;;) {
      record.fields.push_back(ReadField());
      if (pos_ >= text_.size()) break;
      if (AtLineEnd()) {
        SkipLineEnd();
        break;
      }
      // ReadField stops only at a separator, a line end or the end of the text, so this is a
      // separator. "a;" therefore gives two fields, the second empty.
      ++pos_;  // the separator
    }
    lastFields_ = record.fields.size();
    return record;
  }

  std::string ReadField() {
    std::string field;
    // A quote opens a quoted part only at the very start of a field. What follows the closing
    // quote is added as it stands: "ab"c gives abc.
    if (pos_ < text_.size() && text_[pos_] == kQuote) ReadQuoted(field);
    std::size_t end = pos_;
    while (end < text_.size() && text_[end] != separator_ && text_[end] != '\n' &&
           text_[end] != '\r')
      ++end;
    field.append(text_.substr(pos_, end - pos_));
    pos_ = end;
    return field;
  }

  void ReadQuoted(std::string& field) {
    // Kept so that the error names the line of the opening quote, not the end of the text.
    int startLine = line_;
    ++pos_;
    for (;;) {
      if (pos_ >= text_.size())
        throw FormatError(startLine, "a quoted text has no closing quote (\")");
      char c = text_[pos_];
      if (c == kQuote) {
        ++pos_;
        // A doubled quote stands for one and the text goes on; a single one closes it.
        if (pos_ < text_.size() && text_[pos_] == kQuote) {
          field += kQuote;
          ++pos_;
          continue;
        }
        return;
      }
      if (c == '\r' || c == '\n') {
        // Kept as it stands; the line is counted.
        std::size_t start = pos_;
        SkipLineEnd();
        field.append(text_.substr(start, pos_ - start));
        continue;
      }
      field += c;
      ++pos_;
    }
  }

  std::string_view text_;
  char separator_;
  int line_;
  std::size_t pos_ = 0;
  std::size_t lastFields_ = 0;
};

}  // namespace

std::vector<TextRecord> SplitRecords(std::string_view text, char separator, int firstLine) {
  return RecordSplitter(text, separator, firstLine).Split();
}

std::optional<char> DetectSeparator(std::string_view firstLine) {
  constexpr std::array<char, 3> kCandidates = {'\t', ';', ','};
  std::array<int, 3> counts{};
  bool quoted = false;
  for (char c : firstLine) {
    // A doubled quote flips this twice and so changes nothing.
    if (c == kQuote) quoted = !quoted;
    if (!quoted && (c == '\n' || c == '\r')) break;
    if (quoted) continue;
    for (std::size_t i = 0; i < kCandidates.size(); ++i) counts[i] += c == kCandidates[i];
  }
  // max_element returns the first of equals, so a tie goes to the earlier candidate: "a;b,c"
  // counts one each and gives the semicolon.
  auto most = std::max_element(counts.begin(), counts.end());
  if (*most == 0) return std::nullopt;
  return kCandidates[static_cast<std::size_t>(most - counts.begin())];
}

std::string QuotedField(std::string_view field, char separator) {
  // A leading # calls for quotes even when nothing else in the field does.
  bool needsQuotes =
      (!field.empty() && field.front() == '#') ||
      field.find_first_of(std::string{separator, kQuote, '\r', '\n'}) != std::string_view::npos;
  if (!needsQuotes) return std::string(field);
  std::string out(1, kQuote);
  for (char c : field) {
    // Doubled, as ReadQuoted expects it: a"b is written "a""b".
    if (c == kQuote) out += kQuote;
    out += c;
  }
  out += kQuote;
  return out;
}

}  // namespace vocamira
