#pragma once

// Where the entries of a version 2 KVTML document stand, so that a large
// document can be read a part at a time (kvtml.cpp). This is no parser: it
// finds tags, comments, CDATA sections and processing instructions, and
// skips quoted attribute values, which is all it takes to tell where an
// element begins and ends, and the usual document type before the root,
// which declares nothing (<!DOCTYPE kvtml PUBLIC "..." "...">). What it
// cannot vouch for (a document type with declarations of its own, an
// unclosed tag) makes it give up, and the document is read whole.

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace vocamira::kvtml_parts {

struct Layout {
  // The content of the root's first <entries>: from after its start tag to
  // the start of its end tag.
  std::size_t begin = 0;
  std::size_t end = 0;
  // Offsets within it, each just after a child of <entries> ends, where a
  // part may end: the first at least `partBytes` after `begin`, each next
  // at least `partBytes` after the one before.
  std::vector<std::size_t> cuts;
};

// nullopt where the document has no <entries> with content under its root
// (the first element; what follows it is no part of the document),
// holds a document type with an internal subset ("[ ... ]") or any other
// "<!" declaration but a comment or a CDATA section, holds a NUL byte, or
// ends inside a tag, a comment, a CDATA section or before <entries> is
// closed.
std::optional<Layout> LayoutOf(std::string_view xml, std::size_t partBytes);

}  // namespace vocamira::kvtml_parts
