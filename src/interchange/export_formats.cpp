/*
 * Turns a word list held in code page 437 into the UTF-8 text of one of three output formats, and
 * finds the format from a name or a path's ending. ExportText picks the header, separator and line
 * end for the two delimited formats, which share one row writer, and hands KVTML pairs to
 * WriteKvtml after replacing characters XML cannot hold. Both lookups lower the case of their
 * input first, so the tables must stay in lower case.
 */
#include "interchange/export_formats.h"

#include <algorithm>
#include <cctype>

#include "interchange/delimited_text.h"
#include "interchange/kvtml.h"
#include "text/cp437.h"

namespace vocamira {
namespace {

struct FormatName {
  std::string_view name;
  ExportFormat format;
};

constexpr FormatName kFormatNames[] = {
    {"csv", ExportFormat::Csv}, {"tsv", ExportFormat::Tsv}, {"kvtml", ExportFormat::Kvtml}};

constexpr FormatName kFormatExtensions[] = {{".csv", ExportFormat::Csv},
                                            {".tsv", ExportFormat::Tsv},
                                            {".txt", ExportFormat::Tsv},
                                            {".kvtml", ExportFormat::Kvtml}};

std::string Lower(std::string_view text) {
  std::string out(text);
  // The cast to unsigned char is needed because std::tolower is undefined for negative values
  // other than EOF, which bytes above 0x7F become where char is signed.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string Row(std::string_view english, std::string_view foreign, char separator,
                std::string_view lineEnd) {
  return QuotedField(english, separator) + separator + QuotedField(foreign, separator) +
         std::string(lineEnd);
}

// `header` must be finished text with its own line ends; it is put out unchanged before the rows.
std::string DelimitedText(const ExportedList& list, char separator, std::string header,
                          std::string_view lineEnd) {
  std::string out = std::move(header);
  for (const WordPair& pair : list.pairs)
    out += Row(Cp437ToUtf8(pair.english), Cp437ToUtf8(pair.foreign), separator, lineEnd);
  return out;
}

// XML 1.0 cannot hold the control characters but tab and the line ends, not
// even as references; they go out as the pictures the screen shows for them.
std::string XmlText(std::string_view cp437) {
  std::string out;
  // In code page 437 each byte is one character, so the text can be converted byte by byte: 0x07
  // goes through GlyphsToUtf8, while a tab, 0x09, goes through Cp437ToUtf8.
  for (char c : cp437) {
    auto byte = static_cast<unsigned char>(c);
    bool forbidden = byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r';
    out += forbidden ? GlyphsToUtf8(std::string_view(&c, 1)) : Cp437ToUtf8(std::string_view(&c, 1));
  }
  return out;
}

}  // namespace

std::optional<ExportFormat> ExportFormatByName(std::string_view name) {
  std::string lower = Lower(name);
  for (const FormatName& entry : kFormatNames) {
    if (entry.name == lower) return entry.format;
  }
  return std::nullopt;
}

std::optional<ExportFormat> ExportFormatByExtension(std::string_view path) {
  std::string lower = Lower(path);
  for (const FormatName& entry : kFormatExtensions) {
    // Compares the end of the whole path, so "out/Food.CSV" gives Csv.
    if (lower.ends_with(entry.name)) return entry.format;
  }
  return std::nullopt;
}

std::string ExportText(const ExportedList& list, ExportFormat format, std::string_view date) {
  std::string language(list.language->name);
  std::string english(kEnglishName);
  switch (format) {
    case ExportFormat::Csv:
      return DelimitedText(list, ',', english + "," + language + "\r\n", "\r\n");
    case ExportFormat::Tsv:
      return DelimitedText(
          list, '\t', "#separator:tab\n#html:false\n#columns:" + english + "\t" + language + "\n",
          "\n");
    case ExportFormat::Kvtml: {
      std::vector<KvtmlPair> pairs;
      for (const WordPair& pair : list.pairs)
        pairs.push_back({XmlText(pair.english), XmlText(pair.foreign)});
      return WriteKvtml(list.title, date, *list.language, pairs);
    }
  }
  // Reached only by a value outside the enumeration, since each case returns.
  return "";
}

}  // namespace vocamira
