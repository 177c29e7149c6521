#include "interchange/kvtml.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <pugixml.hpp>

namespace vocamira {
namespace {

// Line numbers of byte offsets in the document.
class LineIndex {
 public:
  explicit LineIndex(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\n') starts_.push_back(i + 1);
    }
  }
  int LineOf(std::ptrdiff_t offset) const {
    if (offset < 0) return 0;
    auto after = std::upper_bound(starts_.begin(), starts_.end(), static_cast<std::size_t>(offset));
    return static_cast<int>(after - starts_.begin());
  }

 private:
  std::vector<std::size_t> starts_{0};
};

std::string LowerLocale(std::string_view locale) {
  std::string out;
  for (char c : locale.substr(0, 2)) {
    out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return out;
}

// Columns are made as identifiers (or, without them, translation ids) appear.
class Kvtml2Columns {
 public:
  explicit Kvtml2Columns(SourceTable& table) : table_(table) {}

  std::size_t ColumnOf(const std::string& id) {
    auto it = byId_.find(id);
    if (it != byId_.end()) return it->second;
    table_.columns.emplace_back();
    return byId_[id] = table_.columns.size() - 1;
  }

 private:
  SourceTable& table_;
  std::map<std::string, std::size_t> byId_;
};

void ReadKvtml2(const pugi::xml_node& root, const LineIndex& lines, SourceTable& table) {
  Kvtml2Columns columns(table);
  for (pugi::xml_node identifier : root.child("identifiers").children("identifier")) {
    SourceColumn& column = table.columns[columns.ColumnOf(identifier.attribute("id").value())];
    column.label = identifier.child("name").text().get();
    column.locale = LowerLocale(identifier.child("locale").text().get());
  }
  for (pugi::xml_node entry : root.child("entries").children("entry")) {
    SourceRow row;
    row.line = lines.LineOf(entry.offset_debug());
    for (pugi::xml_node translation : entry.children("translation")) {
      std::size_t column = columns.ColumnOf(translation.attribute("id").value());
      row.AddCell(column, translation.child("text").text().get());
    }
    table.rows.push_back(std::move(row));
  }
}

void ReadKvtml1(const pugi::xml_node& root, const LineIndex& lines, SourceTable& table) {
  for (pugi::xml_node entry : root.children("e")) {
    SourceRow row;
    row.line = lines.LineOf(entry.offset_debug());
    std::size_t translations = 0;
    for (pugi::xml_node side : entry.children()) {
      std::string_view name = side.name();
      std::size_t column;
      if (name == "o") {
        column = 0;
      } else if (name == "t") {
        column = ++translations;
      } else {
        continue;
      }
      if (table.columns.size() <= column) table.columns.resize(column + 1);
      std::string_view locale = side.attribute("l").value();
      if (table.columns[column].locale.empty() && !locale.empty())
        table.columns[column].locale = LowerLocale(locale);
      row.AddCell(column, side.text().get());
    }
    table.rows.push_back(std::move(row));
  }
}

bool IsVersion2(const pugi::xml_node& root) {
  return std::string_view(root.attribute("version").value()).starts_with("2") ||
         root.child("identifiers") || root.child("entries");
}

// pugixml's output, gathered into a string.
struct StringWriter : pugi::xml_writer {
  std::string text;
  void write(const void* data, std::size_t size) override {
    text.append(static_cast<const char*>(data), size);
  }
};

void AddText(pugi::xml_node parent, const char* name, std::string_view value) {
  parent.append_child(name).text().set(std::string(value).c_str());
}

void AddIdentifier(pugi::xml_node identifiers, int id, std::string_view name,
                   std::string_view locale) {
  pugi::xml_node identifier = identifiers.append_child("identifier");
  identifier.append_attribute("id") = id;
  AddText(identifier, "name", name);
  AddText(identifier, "locale", locale);
}

void AddTranslation(pugi::xml_node entry, int id, std::string_view text) {
  pugi::xml_node translation = entry.append_child("translation");
  translation.append_attribute("id") = id;
  AddText(translation, "text", text);
}

}  // namespace

bool LooksLikeXml(std::string_view text) {
  std::size_t start = text.find_first_not_of(" \t\r\n");
  return start != std::string_view::npos && text[start] == '<';
}

SourceTable ReadKvtml(std::string_view xml, KvtmlVersion version) {
  LineIndex lines(xml);
  pugi::xml_document document;
  pugi::xml_parse_result parsed =
      document.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!parsed)
    throw FormatError(lines.LineOf(parsed.offset),
                      std::string("not well-formed XML (") + parsed.description() + ")");
  pugi::xml_node root = document.document_element();
  if (std::string_view(root.name()) != "kvtml")
    throw FormatError(lines.LineOf(root.offset_debug()),
                      "an XML document, but no KVTML vocabulary (its root is <" +
                          std::string(root.name()) + ">)");
  SourceTable table;
  bool two =
      version == KvtmlVersion::Two || (version == KvtmlVersion::FromDocument && IsVersion2(root));
  if (two) {
    ReadKvtml2(root, lines, table);
  } else {
    ReadKvtml1(root, lines, table);
  }
  return table;
}

std::string WriteKvtml(std::string_view title, std::string_view date, const ListLanguage& language,
                       const std::vector<KvtmlPair>& pairs) {
  pugi::xml_document document;
  pugi::xml_node declaration = document.append_child(pugi::node_declaration);
  declaration.append_attribute("version") = "1.0";
  declaration.append_attribute("encoding") = "UTF-8";

  pugi::xml_node root = document.append_child("kvtml");
  root.append_attribute("version") = "2.0";
  pugi::xml_node information = root.append_child("information");
  AddText(information, "generator", kKvtmlGenerator);
  AddText(information, "title", title);
  AddText(information, "date", date);

  pugi::xml_node identifiers = root.append_child("identifiers");
  AddIdentifier(identifiers, 0, kEnglishName, kEnglishLocale);
  AddIdentifier(identifiers, 1, language.name, language.locale);

  pugi::xml_node entries = root.append_child("entries");
  pugi::xml_node lesson = root.append_child("lessons").append_child("container");
  AddText(lesson, "name", title);
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    pugi::xml_node entry = entries.append_child("entry");
    entry.append_attribute("id") = static_cast<unsigned long long>(i);
    AddTranslation(entry, 0, pairs[i].english);
    AddTranslation(entry, 1, pairs[i].foreign);
    lesson.append_child("entry").append_attribute("id") = static_cast<unsigned long long>(i);
  }

  StringWriter writer;
  document.save(writer, "  ", pugi::format_default, pugi::encoding_utf8);
  return writer.text;
}

}  // namespace vocamira
