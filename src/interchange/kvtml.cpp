#include "interchange/kvtml.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <map>
#include <optional>
#include <pugixml.hpp>
#include <unordered_map>
#include <utility>
#include <vector>

#include "interchange/kvtml_parts.h"

namespace vocamira {
namespace {

// Line numbers of byte offsets in the document, taken before the parser
// changes it (in place, it rewrites line ends). An offset of four bytes is
// enough, as no import reads more than 64 MiB, and halves the index.
class LineIndex {
 public:
  explicit LineIndex(std::string_view text) {
    // Counted first, so the index is made at its size.
    std::size_t lines = 1;
    ForEachLineEnd(text, [&lines](std::size_t) { ++lines; });
    starts_.reserve(lines);
    starts_.push_back(0);
    ForEachLineEnd(
        text, [this](std::size_t at) { starts_.push_back(static_cast<std::uint32_t>(at + 1)); });
  }
  int LineOf(std::ptrdiff_t offset) const {
    if (offset < 0) return 0;
    auto after = std::upper_bound(starts_.begin(), starts_.end(), static_cast<std::size_t>(offset));
    return static_cast<int>(after - starts_.begin());
  }

 private:
  template <typename Found>
  static void ForEachLineEnd(std::string_view text, Found found) {
    const char* end = text.data() + text.size();
    for (const char* at = text.data(); at < end; ++at) {
      at = static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)));
      if (at == nullptr) return;
      found(static_cast<std::size_t>(at - text.data()));
    }
  }

  std::vector<std::uint32_t> starts_;
};

// A column of the document: its language from the locale, else from the
// name, both as files write them ("de_AT", "German", "Deutsch"). Whatever
// the name, an identifier holds texts.
void NameColumn(SourceColumn& column, std::string_view name, std::string_view locale) {
  column.label = std::string(name);
  std::string_view found = LocaleOfName(locale);
  if (found.empty()) found = LocaleOfName(name);
  column.locale = std::string(found);
  column.role = found.empty() ? ColumnRole::Text : ColumnRole::Language;
}

constexpr std::string_view kXmlEntities[] = {"amp", "lt", "gt", "quot", "apos"};

// The first entity reference in the text of `element` as the document
// writes it that XML itself does not define ("&x;" of a document type):
// such references are never expanded, so the text is not what the author
// meant. Character references and CDATA sections are fine.
// `source`, the document as written, is nullopt for a document that holds
// no other entity reference (OnlyXmlReferences) and was parsed in place.
std::optional<std::string> UnexpandedEntity(std::optional<std::string_view> source,
                                            const pugi::xml_node& element) {
  if (!source) return std::nullopt;
  std::string_view xml = *source;
  for (pugi::xml_node child : element.children()) {
    if (child.type() != pugi::node_pcdata) continue;
    std::ptrdiff_t offset = child.offset_debug();
    if (offset < 0 || static_cast<std::size_t>(offset) >= xml.size()) continue;
    std::string_view raw = xml.substr(static_cast<std::size_t>(offset));
    raw = raw.substr(0, raw.find('<'));
    for (std::size_t amp = raw.find('&'); amp != std::string_view::npos;
         amp = raw.find('&', amp + 1)) {
      std::size_t end = raw.find(';', amp);
      if (end == std::string_view::npos) break;
      std::string_view name = raw.substr(amp + 1, end - amp - 1);
      if (name.empty() || name.front() == '#') continue;
      if (std::find(std::begin(kXmlEntities), std::end(kXmlEntities), name) ==
          std::end(kXmlEntities))
        return "&" + std::string(name) + ";";
    }
  }
  return std::nullopt;
}

// The whole text of an element: a text split by a CDATA section (or a
// comment) is one text, not only its first piece.
// A document parsed in place keeps the first piece in the element itself
// (parse_embed_pcdata), a node less for each text.
std::string TextOf(const pugi::xml_node& element) {
  std::string text = element.value();
  for (pugi::xml_node child : element.children()) {
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
      text += child.value();
  }
  return text;
}

void AddText(SourceRow& row, std::size_t column, std::optional<std::string_view> xml,
             const pugi::xml_node& element) {
  if (row.Cell(column) == nullptr) {
    if (auto entity = UnexpandedEntity(xml, element)) row.entities.emplace_back(column, *entity);
  }
  row.AddCell(column, TextOf(element));
}

// The lessons of a version 2 document by entry id: <lessons> holds
// <container>s with a <name> and <entry id="N"/>, nested; early files write
// <lesson> with <entryid>N</entryid>. An entry in several lessons takes the
// first. <wordtypes> containers are word types, not lessons.
class Kvtml2Lessons {
 public:
  explicit Kvtml2Lessons(const pugi::xml_node& root) {
    // Walked without recursion, as the parser takes any depth: a hostile
    // document must not exhaust the stack. Below kMaxDepth a lesson's
    // entries count as the deepest lesson kept, so names stay short.
    struct Open {
      pugi::xml_node lesson;
      std::string path;
      int depth;
    };
    std::vector<Open> open;
    for (pugi::xml_node lesson : root.child("lessons").children()) open.push_back({lesson, "", 1});
    std::reverse(open.begin(), open.end());
    while (!open.empty()) {
      Open next = std::move(open.back());
      open.pop_back();
      if (!IsLesson(next.lesson)) continue;
      std::string path = next.path;
      if (next.depth <= kMaxDepth) {
        std::string name = next.lesson.child("name").text().get();
        if (!path.empty()) path += "::";
        path += name;
      }
      paths_.push_back(path);
      for (pugi::xml_node entry : next.lesson.children("entry"))
        byEntry_.emplace(entry.attribute("id").value(), paths_.size() - 1);
      for (pugi::xml_node entry : next.lesson.children("entryid"))
        byEntry_.emplace(entry.text().get(), paths_.size() - 1);
      std::size_t mark = open.size();
      for (pugi::xml_node inner : next.lesson.children()) {
        if (IsLesson(inner)) open.push_back({inner, path, next.depth + 1});
      }
      std::reverse(open.begin() + static_cast<std::ptrdiff_t>(mark), open.end());
    }
  }
  std::string Of(std::string_view id) const {
    auto it = byEntry_.find(id);
    return it == byEntry_.end() ? std::string() : paths_[it->second];
  }

 private:
  static constexpr int kMaxDepth = 16;

  static bool IsLesson(const pugi::xml_node& node) {
    std::string_view kind = node.name();
    return kind == "container" || kind == "lesson";
  }

  // The ids are the document's own strings, which outlive the lessons; each
  // lesson's path is kept once.
  std::vector<std::string> paths_;
  std::unordered_map<std::string_view, std::size_t> byEntry_;
};

// Columns are made as identifiers (or, without them, translation ids) appear.
class Kvtml2Columns {
 public:
  explicit Kvtml2Columns(SourceTable& table) : table_(table) {}

  std::size_t ColumnOf(std::string_view id) {
    auto it = byId_.find(std::string(id));
    if (it != byId_.end()) return it->second;
    table_.columns.emplace_back();
    return byId_[std::string(id)] = table_.columns.size() - 1;
  }

 private:
  SourceTable& table_;
  // Kept as copies: a document read in parts drops each part's text.
  std::unordered_map<std::string, std::size_t> byId_;
};

// A version 2 document's rows: the columns and lessons from the root, then
// the entries, from the whole document or from its parts.
class Kvtml2Reader {
 public:
  Kvtml2Reader(std::optional<std::string_view> xml, const pugi::xml_node& root, SourceTable& table)
      : xml_(xml), table_(table), columns_(table), lessons_(root) {
    for (pugi::xml_node identifier : root.child("identifiers").children("identifier")) {
      std::string_view id = identifier.attribute("id").value();
      SourceColumn& column = table.columns[columns_.ColumnOf(id)];
      NameColumn(column, identifier.child("name").text().get(),
                 identifier.child("locale").text().get());
      column.id = id;
      table.header = true;
    }
  }

  // The <entry> elements of `entries`, whose offsets count from `start` in
  // the document; `lineOf` gives the line of an offset in the document.
  template <typename Entries, typename LineOf>
  void Read(Entries entries, std::size_t start, LineOf lineOf) {
    for (pugi::xml_node entry : entries) {
      SourceRow row;
      row.line = lineOf(static_cast<std::ptrdiff_t>(start) + entry.offset_debug());
      row.lesson = lessons_.Of(entry.attribute("id").value());
      for (pugi::xml_node translation : entry.children("translation")) {
        std::string_view id = translation.attribute("id").value();
        std::size_t column = columns_.ColumnOf(id);
        if (table_.columns[column].id.empty()) table_.columns[column].id = id;
        AddText(row, column, xml_, translation.child("text"));
      }
      table_.rows.push_back(std::move(row));
    }
  }

 private:
  std::optional<std::string_view> xml_;
  SourceTable& table_;
  Kvtml2Columns columns_;
  Kvtml2Lessons lessons_;
};

void ReadKvtml2(std::optional<std::string_view> xml, const pugi::xml_node& root,
                const LineIndex& lines, SourceTable& table) {
  Kvtml2Reader reader(xml, root, table);
  auto entries = root.child("entries").children("entry");
  table.rows.reserve(static_cast<std::size_t>(std::distance(entries.begin(), entries.end())));
  reader.Read(entries, 0, [&lines](std::ptrdiff_t offset) { return lines.LineOf(offset); });
}

// Version 1 names its lessons in <lesson><desc no="N">Name</desc>; an
// entry's "m" is its lesson's number, which names the lesson where no
// <desc> does.
std::map<std::string, std::string> Kvtml1Lessons(const pugi::xml_node& root) {
  std::map<std::string, std::string> names;
  for (pugi::xml_node desc : root.child("lesson").children("desc"))
    names.emplace(desc.attribute("no").value(), desc.text().get());
  return names;
}

void ReadKvtml1(std::optional<std::string_view> xml, const pugi::xml_node& root,
                const LineIndex& lines, SourceTable& table) {
  std::map<std::string, std::string> lessons = Kvtml1Lessons(root);
  for (pugi::xml_node entry : root.children("e")) {
    SourceRow row;
    row.line = lines.LineOf(entry.offset_debug());
    std::string lesson = entry.attribute("m").value();
    auto described = lessons.find(lesson);
    row.lesson = described != lessons.end() ? described->second : lesson;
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
      SourceColumn& named = table.columns[column];
      std::string_view locale = side.attribute("l").value();
      if (named.locale.empty() && !locale.empty()) {
        NameColumn(named, locale, locale);
      } else if (named.role == ColumnRole::Unnamed) {
        named.role = ColumnRole::Text;
      }
      AddText(row, column, xml, side);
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

// Whether every "&" of the text begins a character reference or one of
// the references XML itself defines: then no text holds an entity
// reference left unexpanded, whatever the parser does with the text.
bool OnlyXmlReferences(std::string_view xml) {
  for (std::size_t amp = xml.find('&'); amp != std::string_view::npos;
       amp = xml.find('&', amp + 1)) {
    std::string_view rest = xml.substr(amp + 1);
    if (rest.starts_with('#')) continue;
    bool known = std::any_of(
        std::begin(kXmlEntities), std::end(kXmlEntities), [&rest](std::string_view name) {
          return rest.starts_with(name) && rest.substr(name.size()).starts_with(';');
        });
    if (!known) return false;
  }
  return true;
}

// The table of a parsed document; `xml` as UnexpandedEntity takes it.
SourceTable TableOf(const pugi::xml_document& document, const pugi::xml_parse_result& parsed,
                    const LineIndex& lines, std::optional<std::string_view> xml,
                    KvtmlVersion version) {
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
    ReadKvtml2(xml, root, lines, table);
  } else {
    ReadKvtml1(xml, root, lines, table);
  }
  return table;
}

constexpr unsigned kInPlaceFlags = pugi::parse_default | pugi::parse_embed_pcdata;

// The lines of offsets met in the order of the document, counted as they
// come: a document read in parts needs no index of all its lines.
class RunningLines {
 public:
  explicit RunningLines(std::string_view text) : text_(text) {}
  int LineOf(std::ptrdiff_t offset) {
    auto to = std::min(static_cast<std::size_t>(std::max<std::ptrdiff_t>(offset, 0)), text_.size());
    if (to > at_) {
      line_ += static_cast<int>(std::count(text_.begin() + static_cast<std::ptrdiff_t>(at_),
                                           text_.begin() + static_cast<std::ptrdiff_t>(to), '\n'));
      at_ = to;
    }
    return line_;
  }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
  int line_ = 1;
};

// A large version 2 document, read in parts where kvtml_parts can tell them: the
// document without the content of its <entries> (identifiers and lessons),
// then that content a part at a time, each part a copy parsed as a
// fragment. Only one part's tree is held at a time, not the whole
// document's (2.4 times the document). The document itself is left as it
// is, so where anything is not as expected (a part that is no well-formed
// fragment, the root no KVTML 2) this gives up with nullopt and the whole
// document is read as before, with the same faults found.
std::optional<SourceTable> ReadKvtml2InParts(std::string_view xml, KvtmlVersion version,
                                             std::size_t partBytes) {
  std::optional<kvtml_parts::Layout> layout = kvtml_parts::LayoutOf(xml, partBytes);
  if (!layout) return std::nullopt;
  std::string outline;
  outline.reserve(xml.size() - (layout->end - layout->begin));
  outline.append(xml.substr(0, layout->begin)).append(xml.substr(layout->end));
  pugi::xml_document document;
  if (!document.load_buffer_inplace(outline.data(), outline.size(), kInPlaceFlags,
                                    pugi::encoding_utf8))
    return std::nullopt;
  pugi::xml_node root = document.document_element();
  if (std::string_view(root.name()) != "kvtml" ||
      (version == KvtmlVersion::FromDocument && !IsVersion2(root)))
    return std::nullopt;
  SourceTable table;
  Kvtml2Reader reader(std::nullopt, root, table);
  // What the reader keeps of it points into the outline's text, not its
  // tree, which is the larger.
  document.reset();
  RunningLines lines(xml);
  std::size_t from = layout->begin;
  layout->cuts.push_back(layout->end);
  for (std::size_t to : layout->cuts) {
    std::string part(xml.substr(from, to - from));
    pugi::xml_document fragment;
    if (!part.empty() &&
        !fragment.load_buffer_inplace(part.data(), part.size(),
                                      kInPlaceFlags | pugi::parse_fragment, pugi::encoding_utf8))
      return std::nullopt;
    reader.Read(fragment.children("entry"), from,
                [&lines](std::ptrdiff_t offset) { return lines.LineOf(offset); });
    from = to;
  }
  return table;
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
  return TableOf(document, parsed, lines, xml, version);
}

SourceTable ReadKvtmlInPlace(std::span<char> xml, KvtmlVersion version, std::size_t partBytes) {
  std::string_view text(xml.data(), xml.size());
  if (!OnlyXmlReferences(text)) return ReadKvtml(text, version);
  if (version != KvtmlVersion::One && partBytes > 0) {
    if (std::optional<SourceTable> table = ReadKvtml2InParts(text, version, partBytes))
      return std::move(*table);
  }
  LineIndex lines(text);
  pugi::xml_document document;
  pugi::xml_parse_result parsed =
      document.load_buffer_inplace(xml.data(), xml.size(), kInPlaceFlags, pugi::encoding_utf8);
  return TableOf(document, parsed, lines, std::nullopt, version);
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
