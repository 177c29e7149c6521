// Where a version 2 document's entries may be cut into parts: only between
// two children of the root's <entries>, whatever comments, CDATA sections,
// processing instructions and attribute values hold.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "interchange/kvtml_parts.h"

namespace vocamira::kvtml_parts {
namespace {

// A layout as the pieces of the document it marks: the content of
// <entries> split at each cut.
std::optional<std::vector<std::string>> Pieces(std::string_view xml, std::size_t partBytes) {
  std::optional<Layout> layout = LayoutOf(xml, partBytes);
  if (!layout) return std::nullopt;
  std::vector<std::string> pieces;
  std::size_t from = layout->begin;
  for (std::size_t cut : layout->cuts) {
    pieces.emplace_back(xml.substr(from, cut - from));
    from = cut;
  }
  pieces.emplace_back(xml.substr(from, layout->end - from));
  return pieces;
}

using Parts = std::optional<std::vector<std::string>>;

using namespace std::literals;

struct Case {
  const char* name;
  std::string_view xml;
  Parts parts;  // with a part of one byte: a cut after every child
};

const Case kCases[] = {
    {"EachChildItsOwnPart",
     "<kvtml><entries><entry id=\"0\"><t>a</t></entry> <entry/><x>b</x>\n</entries></kvtml>",
     std::vector<std::string>{"<entry id=\"0\"><t>a</t></entry>", " <entry/>", "<x>b</x>", "\n"}},
    {"TagsInsideOthersAreText",
     "<kvtml><entries><entry><!-- </entry></entries> --><![CDATA[</entries>]]>"
     "<?pi </entry> ?><t a=\"></entry>\" b='>'>x</t></entry></entries></kvtml>",
     std::vector<std::string>{"<entry><!-- </entry></entries> --><![CDATA[</entries>]]>"
                              "<?pi </entry> ?><t a=\"></entry>\" b='>'>x</t></entry>",
                              ""}},
    {"OnlyTheRootsFirstEntries",
     "<kvtml><lessons><entries><e/></entries></lessons><entries><entry/></entries>"
     "<entries><y/></entries></kvtml>",
     std::vector<std::string>{"<entry/>", ""}},
    {"EntriesInsideAnEntryAreItsOwn",
     "<kvtml><entries><entry><entries><entry/></entries></entry></entries></kvtml>",
     std::vector<std::string>{"<entry><entries><entry/></entries></entry>", ""}},
    {"NoEntries", "<kvtml><e><o>a</o></e></kvtml>", std::nullopt},
    {"NoneInTheRoot", "<kvtml/><kvtml><entries><entry/></entries></kvtml>", std::nullopt},
    {"NoneBeforeTheRootEnds", "<kvtml></kvtml><kvtml><entries><entry/></entries></kvtml>",
     std::nullopt},
    {"EmptyEntries", "<kvtml><entries/></kvtml>", std::nullopt},
    // The usual document type declares nothing; its ids are quoted.
    {"TheUsualDocumentType",
     "<?xml version=\"1.0\"?>\n<!DOCTYPE kvtml PUBLIC \"kvtml2.dtd\" "
     "\"http://edu.kde.org/kvtml/kvtml2.dtd\">\n<kvtml><entries><entry/></entries></kvtml>",
     std::vector<std::string>{"<entry/>", ""}},
    {"ADocumentTypeOfTagsInQuotes",
     "<!DOCTYPE kvtml SYSTEM '<kvtml><entries>'><kvtml><entries><e/></entries></kvtml>",
     std::vector<std::string>{"<e/>", ""}},
    // One with declarations of its own, or where none may stand.
    {"AnInternalSubset",
     "<!DOCTYPE kvtml [<!ATTLIST entry id CDATA \"0\">]><kvtml><entries><entry/></entries>"
     "</kvtml>",
     std::nullopt},
    {"AnEmptyInternalSubset", "<!DOCTYPE kvtml []><kvtml><entries><entry/></entries></kvtml>",
     std::nullopt},
    {"ADocumentTypeInTheRoot", "<kvtml><!DOCTYPE kvtml><entries><entry/></entries></kvtml>",
     std::nullopt},
    {"AnUnclosedDocumentType", "<!DOCTYPE kvtml SYSTEM \"><kvtml><entries><entry/></entries>",
     std::nullopt},
    {"AnotherDeclaration", "<!ENTITY x \"y\"><kvtml><entries><entry/></entries></kvtml>",
     std::nullopt},
    {"AnUnclosedComment", "<kvtml><entries><entry/><!-- </entries></kvtml>", std::nullopt},
    {"AnUnclosedAttribute", "<kvtml><entries><entry id=\"0/></entries></kvtml>", std::nullopt},
    {"EntriesNeverClosed", "<kvtml><entries><entry/>", std::nullopt},
    // Where the parser stops reading.
    {"ANulByte", "<kvtml><entries>\0<entry/></entries></kvtml>"sv, std::nullopt},
    {"MoreEndTagsThanStart", "</kvtml><entries><entry/></entries>", std::nullopt},
};

TEST(KvtmlParts, CutsOnlyBetweenChildrenOfEntries) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Pieces(c.xml, 1), c.parts);
  }
}

// A part ends at the first child's end at least its size after the last cut.
TEST(KvtmlParts, PartsAreAtLeastTheirSize) {
  std::string xml = "<kvtml><entries>";
  for (int i = 0; i < 10; ++i) xml += "<entry>" + std::to_string(i) + "</entry>";
  xml += "</entries></kvtml>";
  EXPECT_EQ(Pieces(xml, 30), (std::vector<std::string>{
                                 "<entry>0</entry><entry>1</entry>",
                                 "<entry>2</entry><entry>3</entry>",
                                 "<entry>4</entry><entry>5</entry>",
                                 "<entry>6</entry><entry>7</entry>",
                                 "<entry>8</entry><entry>9</entry>",
                                 "",
                             }));
  EXPECT_EQ(Pieces(xml, 1000), std::vector<std::string>{xml.substr(16, xml.size() - 16 - 18)});
}

}  // namespace
}  // namespace vocamira::kvtml_parts
