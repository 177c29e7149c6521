#include "interchange/text_table.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <set>
#include <string>

#include "interchange/delimited_text.h"
#include "interchange/languages.h"

namespace vocamira {
namespace {

struct SeparatorName {
  std::string_view name;
  char separator;
};

constexpr SeparatorName kSeparatorNames[] = {
    {"comma", ','}, {"semicolon", ';'}, {"tab", '\t'},
    {"space", ' '}, {"pipe", '|'},      {"colon", ':'},
};

enum class HeaderKey { Separator, Html, Columns, LeftOutColumn };

struct HeaderName {
  std::string_view key;
  HeaderKey meaning;
};

constexpr HeaderName kHeaderNames[] = {
    {"separator", HeaderKey::Separator},
    {"html", HeaderKey::Html},
    {"columns", HeaderKey::Columns},
    {"guid column", HeaderKey::LeftOutColumn},
    {"notetype column", HeaderKey::LeftOutColumn},
    {"deck column", HeaderKey::LeftOutColumn},
    {"tags column", HeaderKey::LeftOutColumn},
};

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string_view Trim(std::string_view text) {
  std::size_t start = text.find_first_not_of(" \t");
  if (start == std::string_view::npos) return {};
  std::size_t end = text.find_last_not_of(" \t\r");
  return text.substr(start, end - start + 1);
}

struct Headers {
  std::optional<char> separator;
  bool html = false;
  std::optional<std::string> columns;
  int columnsLine = 0;
  std::set<std::size_t> leftOut;  // 0-based
  std::size_t dataStart = 0;      // where the rows begin in the text
  int dataLine = 1;
};

bool UsableSeparator(char c) {
  return c != '"' && c != '\r' && c != '\n' && static_cast<unsigned char>(c) < 0x80;
}

// `raw` is all after the colon: a lone blank or tab is the separator itself.
char ParseSeparator(std::string_view raw, int line) {
  if (raw.size() == 1 && UsableSeparator(raw[0])) return raw[0];
  std::string_view value = Trim(raw);
  std::string lower = Lower(value);
  for (const SeparatorName& entry : kSeparatorNames) {
    if (entry.name == lower) return entry.separator;
  }
  if (value.size() == 1 && UsableSeparator(value[0])) return value[0];
  throw FormatError(line, "the separator \"" + std::string(value) + "\" cannot be used");
}

std::size_t ParseColumnNumber(std::string_view value, std::string_view key, int line) {
  std::size_t number = 0;
  auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  if (value.empty() || error != std::errc() || end != value.data() + value.size() || number == 0)
    throw FormatError(line, "\"#" + std::string(key) + ":\" needs a column number from 1");
  return number - 1;
}

void ApplyHeader(std::string_view line, int number, Headers& headers) {
  std::size_t colon = line.find(':');
  if (colon == std::string_view::npos) return;
  std::string key = Lower(Trim(line.substr(1, colon - 1)));
  std::string_view value = Trim(line.substr(colon + 1));
  for (const HeaderName& name : kHeaderNames) {
    if (name.key != key) continue;
    switch (name.meaning) {
      case HeaderKey::Separator:
        headers.separator = ParseSeparator(line.substr(colon + 1), number);
        break;
      case HeaderKey::Html:
        headers.html = Lower(value) == "true";
        break;
      case HeaderKey::Columns:
        headers.columns = std::string(line.substr(colon + 1));
        headers.columnsLine = number;
        break;
      case HeaderKey::LeftOutColumn:
        headers.leftOut.insert(ParseColumnNumber(value, key, number));
        break;
    }
  }
}

// The "#" lines at the top.
Headers ReadHeaders(std::string_view text) {
  Headers headers;
  std::size_t pos = 0;
  int line = 1;
  while (pos < text.size() && text[pos] == '#') {
    std::size_t end = text.find('\n', pos);
    std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
    std::string_view content = text.substr(pos, next - pos);
    while (!content.empty() && (content.back() == '\n' || content.back() == '\r'))
      content.remove_suffix(1);
    ApplyHeader(content, line, headers);
    pos = next;
    ++line;
  }
  headers.dataStart = pos;
  headers.dataLine = line;
  return headers;
}

std::vector<std::string> WithoutLeftOut(std::vector<std::string> fields,
                                        const std::set<std::size_t>& leftOut) {
  for (auto it = leftOut.rbegin(); it != leftOut.rend(); ++it) {
    if (*it < fields.size()) fields.erase(fields.begin() + static_cast<std::ptrdiff_t>(*it));
  }
  return fields;
}

struct LineStart {
  std::size_t start;
  int line;
};

// The first line that holds more than blanks, if any.
std::optional<LineStart> FirstLine(std::string_view data, int line) {
  std::size_t start = 0;
  while (start < data.size()) {
    std::size_t end = data.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = data.size();
    if (data.substr(start, end - start).find_first_not_of(" \t") != std::string_view::npos)
      return LineStart{start, line};
    if (data.compare(end, 2, "\r\n") == 0) ++end;
    start = end + 1;
    ++line;
  }
  return std::nullopt;
}

bool NamesColumns(const std::vector<std::string>& fields) {
  return !fields.empty() && std::all_of(fields.begin(), fields.end(), [](const std::string& cell) {
    return !LocaleOfName(Trim(cell)).empty();
  });
}

void NameColumns(SourceTable& table, const std::vector<std::string>& names) {
  if (table.columns.size() < names.size()) table.columns.resize(names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    std::string_view name = Trim(names[i]);
    table.columns[i].label = std::string(name);
    table.columns[i].locale = std::string(LocaleOfName(name));
  }
}

}  // namespace

SourceTable ReadTextTable(std::string_view text) {
  Headers headers = ReadHeaders(text);
  std::string_view data = text.substr(headers.dataStart);
  char separator = '\t';
  if (headers.separator) {
    separator = *headers.separator;
  } else if (auto first = FirstLine(data, headers.dataLine)) {
    auto found = DetectSeparator(data.substr(first->start));
    if (!found)
      throw FormatError(first->line,
                        "no tab, \";\" or \",\" in the first line: this is no table of pairs");
    separator = *found;
  }

  SourceTable table;
  table.html = headers.html;
  if (headers.columns) {
    auto names = SplitRecords(*headers.columns, separator, headers.columnsLine);
    if (!names.empty()) NameColumns(table, WithoutLeftOut(names[0].fields, headers.leftOut));
  }
  std::vector<TextRecord> records = SplitRecords(data, separator, headers.dataLine);
  for (std::size_t i = 0; i < records.size(); ++i) {
    std::vector<std::string> fields = WithoutLeftOut(std::move(records[i].fields), headers.leftOut);
    if (i == 0 && !headers.columns && NamesColumns(fields)) {
      NameColumns(table, fields);
      continue;
    }
    if (table.columns.size() < fields.size()) table.columns.resize(fields.size());
    SourceRow row;
    row.line = records[i].line;
    for (std::size_t column = 0; column < fields.size(); ++column)
      row.cells.emplace_back(column, std::move(fields[column]));
    table.rows.push_back(std::move(row));
  }
  return table;
}

}  // namespace vocamira
