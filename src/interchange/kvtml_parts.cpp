#include "interchange/kvtml_parts.h"

namespace vocamira::kvtml_parts {
namespace {

constexpr std::size_t kNone = std::string_view::npos;

// What is skipped whole, from its opening to its closing text.
struct Skipped {
  std::string_view opening;
  std::string_view closing;
};
constexpr Skipped kSkipped[] = {
    {"<!--", "-->"},
    {"<![CDATA[", "]]>"},
    {"<?", "?>"},
};

constexpr std::string_view kDocumentType = "<!DOCTYPE";

// The '>' that ends the tag opened at `at`, past quoted attribute values
// (which may hold a '>'); kNone when the document ends first.
std::size_t TagEnd(std::string_view xml, std::size_t at) {
  for (std::size_t i = at + 1; i < xml.size(); ++i) {
    char c = xml[i];
    if (c == '"' || c == '\'') {
      i = xml.find(c, i + 1);
      if (i == kNone) return kNone;
    } else if (c == '>') {
      return i;
    }
  }
  return kNone;
}

// The element name of the tag opened at `at` ("<name ..." or "</name>").
std::string_view TagName(std::string_view xml, std::size_t at) {
  std::size_t begin = at + (xml.substr(at).starts_with("</") ? 2 : 1);
  std::size_t end = xml.find_first_of(" \t\r\n/>", begin);
  return xml.substr(begin, (end == kNone ? xml.size() : end) - begin);
}

// Just after the '>' of a document type opened at `at` that declares
// nothing: "<!DOCTYPE kvtml PUBLIC "..." "...">", its external ids quoted
// (a quoted id may hold a '>'). kNone for one with an internal subset
// ("[ ... ]"), which may declare entities and default attributes that
// only the parser reads, and for anything else not of that form.
std::size_t DocumentTypeEnd(std::string_view xml, std::size_t at) {
  std::size_t i = at + kDocumentType.size();
  if (i >= xml.size() || std::string_view(" \t\r\n").find(xml[i]) == kNone) return kNone;
  for (; i < xml.size(); ++i) {
    char c = xml[i];
    if (c == '"' || c == '\'') {
      i = xml.find(c, i + 1);
      if (i == kNone) return kNone;
    } else if (c == '>') {
      return i + 1;
    } else if (c == '[' || c == '<') {
      return kNone;
    }
  }
  return kNone;
}

}  // namespace

std::optional<Layout> LayoutOf(std::string_view xml, std::size_t partBytes) {
  // The parser ends the document at a NUL byte: a part would go on.
  if (xml.find('\0') != kNone) return std::nullopt;
  Layout layout;
  bool inEntries = false;
  int depth = 0;  // the root is at 1, <entries> at 2
  std::size_t lastCut = 0;
  // After a child of <entries> ends at `after`.
  auto mayCut = [&](std::size_t after) {
    if (!inEntries || depth != 2 || after - lastCut < partBytes) return;
    layout.cuts.push_back(after);
    lastCut = after;
  };
  for (std::size_t at = xml.find('<'); at != kNone; at = xml.find('<', at)) {
    std::string_view rest = xml.substr(at);
    bool skipped = false;
    for (const Skipped& kind : kSkipped) {
      if (!rest.starts_with(kind.opening)) continue;
      std::size_t close = xml.find(kind.closing, at + kind.opening.size());
      if (close == kNone) return std::nullopt;
      at = close + kind.closing.size();
      skipped = true;
      break;
    }
    if (skipped) continue;
    // The usual document type, before the root, names the document's
    // type and declares nothing the reading needs.
    if (depth == 0 && rest.starts_with(kDocumentType)) {
      at = DocumentTypeEnd(xml, at);
      if (at == kNone) return std::nullopt;
      continue;
    }
    // Any other declaration is the parser's to read.
    if (rest.starts_with("<!")) return std::nullopt;
    std::size_t end = TagEnd(xml, at);
    if (end == kNone) return std::nullopt;
    std::string_view name = TagName(xml, at);
    bool closing = rest.starts_with("</");
    bool empty = !closing && xml[end - 1] == '/';
    std::size_t start = at;
    at = end + 1;
    if (closing) {
      if (depth == 0) return std::nullopt;
      --depth;
      if (inEntries && depth == 1) {
        layout.end = start;
        return layout;
      }
      // The root has ended: the parser takes no later element for it.
      if (depth == 0) return std::nullopt;
      mayCut(at);
    } else if (empty) {
      if (depth == 0 || (depth == 1 && name == "entries" && !inEntries)) return std::nullopt;
      mayCut(at);
    } else {
      ++depth;
      if (depth == 2 && name == "entries" && !inEntries) {
        inEntries = true;
        layout.begin = at;
        lastCut = at;
      }
    }
  }
  return std::nullopt;
}

}  // namespace vocamira::kvtml_parts
