#include "interchange/text_table.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>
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

enum class HeaderKey { Separator, Html, Columns, NoTextColumn, DeckColumn, Deck };

struct HeaderName {
  std::string_view key;
  HeaderKey meaning;
};

constexpr HeaderName kHeaderNames[] = {
    {"separator", HeaderKey::Separator},
    {"html", HeaderKey::Html},
    {"columns", HeaderKey::Columns},
    {"guid column", HeaderKey::NoTextColumn},
    {"notetype column", HeaderKey::NoTextColumn},
    {"deck column", HeaderKey::DeckColumn},
    {"tags column", HeaderKey::NoTextColumn},
    {"deck", HeaderKey::Deck},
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
  std::optional<bool> html;  // as "#html:" says
  std::optional<std::string> columns;
  int columnsLine = 0;
  std::map<std::size_t, ColumnRole> roles;  // by column, 0-based
  std::string deck;                         // of every row
  std::size_t dataStart = 0;                // where the rows begin in the text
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
      case HeaderKey::NoTextColumn:
        headers.roles[ParseColumnNumber(value, key, number)] = ColumnRole::NoText;
        break;
      case HeaderKey::DeckColumn:
        headers.roles[ParseColumnNumber(value, key, number)] = ColumnRole::Lesson;
        break;
      case HeaderKey::Deck:
        headers.deck = std::string(value);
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

// A row names the columns when one of its cells is a language name or an
// English column name. A two-letter code ("it", "de") and a column name of
// the other languages ("mot", "Wort"), which can as well be words of a
// pair, count only in a row of nothing but names (blank cells aside, at
// least two): a pair whose English side is no name is never one.
bool NamesColumns(const std::vector<std::string>& fields) {
  bool any = false;
  bool all = true;
  std::size_t names = 0;
  for (const std::string& cell : fields) {
    if (Trim(cell).empty()) continue;
    ColumnNaming naming = NameOfColumn(cell);
    if (naming.role == ColumnRole::Unnamed) {
      all = false;
    } else {
      ++names;
      if (!naming.shortCode && !naming.foreignWord) any = true;
    }
  }
  return any || (all && names >= 2);
}

void NameColumns(SourceTable& table, const std::vector<std::string>& names) {
  if (table.columns.size() < names.size()) table.columns.resize(names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    std::string_view name = Trim(names[i]);
    ColumnNaming naming = NameOfColumn(name);
    table.columns[i].label = std::string(name);
    table.columns[i].locale = std::string(naming.locale);
    table.columns[i].role = naming.role;
    if (!name.empty()) table.namedColumns = i + 1;
  }
  table.header = true;
}

// A row of codes that names English and another language ("batch,en,de,
// sentence_en"): a two-letter code alone may be a word of a pair ("it",
// "es"), but no pair holds "en" and the code of another language.
bool NamesLanguagesByCodes(const std::vector<std::string>& fields) {
  bool english = false;
  bool other = false;
  for (const std::string& cell : fields) {
    std::string_view locale = NameOfColumn(cell).locale;
    if (locale.empty()) continue;
    (locale == "en" ? english : other) = true;
  }
  return english && other;
}

bool IsHeader(HeaderRow rule, const std::vector<std::string>& fields) {
  switch (rule) {
    case HeaderRow::Present:
      return true;
    case HeaderRow::Absent:
      return false;
    case HeaderRow::Guess:
      break;
  }
  return NamesColumns(fields) || NamesLanguagesByCodes(fields);
}

// The roles the flash-card headers give, and the lesson of each row: the
// deck column's, else the first lesson column's, else the file's deck.
void ApplyRolesAndLessons(const Headers& headers, SourceTable& table) {
  for (const auto& [column, role] : headers.roles) {
    if (column < table.columns.size()) table.columns[column].role = role;
  }
  std::optional<std::size_t> lesson;
  for (std::size_t i = 0; i < table.columns.size() && !lesson; ++i) {
    if (table.columns[i].role == ColumnRole::Lesson) lesson = i;
  }
  for (SourceRow& row : table.rows) {
    const std::string* cell = lesson ? row.Cell(*lesson) : nullptr;
    row.lesson = cell != nullptr ? std::string(Trim(*cell)) : headers.deck;
  }
}

}  // namespace

SourceTable ReadTextTable(std::string_view text, HeaderRow headerRow) {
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
  table.html = headers.html.value_or(false);
  table.htmlUnsaid = !headers.html.has_value();
  if (headers.columns) {
    auto names = SplitRecords(*headers.columns, separator, headers.columnsLine);
    if (!names.empty()) NameColumns(table, names[0].fields);
  }
  std::vector<TextRecord> records = SplitRecords(data, separator, headers.dataLine);
  table.rows.reserve(records.size());
  for (std::size_t i = 0; i < records.size(); ++i) {
    std::vector<std::string> fields = std::move(records[i].fields);
    if (i == 0 && !headers.columns && IsHeader(headerRow, fields)) {
      NameColumns(table, fields);
      bool languages = std::any_of(table.columns.begin(), table.columns.end(),
                                   [](const SourceColumn& c) { return !c.locale.empty(); });
      if (headerRow == HeaderRow::Guess && !languages) table.guessedHeaderLine = records[i].line;
      continue;
    }
    if (table.columns.size() < fields.size()) table.columns.resize(fields.size());
    SourceRow row;
    row.line = records[i].line;
    row.cells.reserve(fields.size());
    for (std::size_t column = 0; column < fields.size(); ++column)
      row.cells.emplace_back(column, std::move(fields[column]));
    table.rows.push_back(std::move(row));
  }
  ApplyRolesAndLessons(headers, table);
  return table;
}

}  // namespace vocamira
