// KVTML documents: versions 1 and 2 read as tables, version 2 written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interchange/kvtml.h"

namespace vocamira {
namespace {

struct Cell {
  int line;
  std::size_t column;
  std::string text;
  bool operator==(const Cell&) const = default;
};

void PrintTo(const Cell& c, std::ostream* out) {
  *out << "line " << c.line << " column " << c.column << " [" << c.text << "]";
}

std::vector<Cell> Cells(const SourceTable& table) {
  std::vector<Cell> cells;
  for (const SourceRow& row : table.rows) {
    for (std::size_t i = 0; i < table.columns.size(); ++i) {
      if (const std::string* text = row.Cell(i)) cells.push_back({row.line, i, *text});
    }
  }
  return cells;
}

std::vector<std::string> Locales(const SourceTable& table) {
  std::vector<std::string> locales;
  for (const SourceColumn& column : table.columns) locales.push_back(column.locale);
  return locales;
}

TEST(ReadKvtml, Version2HasAColumnPerIdentifier) {
  SourceTable table = ReadKvtml(
      "<?xml version=\"1.0\"?>\n"
      "<kvtml version=\"2.0\">\n"
      " <identifiers>\n"
      "  <identifier id=\"0\"><name>Deutsch</name><locale>DE</locale></identifier>\n"
      "  <identifier id=\"1\"><name>English</name><locale>en_GB</locale></identifier>\n"
      " </identifiers>\n"
      " <entries>\n"
      "  <entry id=\"0\">\n"
      "   <translation id=\"1\"><text>the train</text><comment>x</comment></translation>\n"
      "   <translation id=\"0\"><text>der Zug</text></translation>\n"
      "  </entry>\n"
      "  <entry id=\"1\"><translation id=\"1\"><text>the &amp; &#233;</text></translation>"
      "</entry>\n"
      "  <entry id=\"2\"><translation id=\"0\"><text/></translation>"
      "<translation id=\"7\"><text>other</text></translation></entry>\n"
      " </entries>\n"
      "</kvtml>\n");
  EXPECT_EQ(Locales(table), (std::vector<std::string>{"de", "en", ""}));
  EXPECT_EQ(table.columns[0].label, "Deutsch");
  EXPECT_EQ(Cells(table), (std::vector<Cell>{{8, 0, "der Zug"},
                                             {8, 1, "the train"},
                                             {12, 1, "the & é"},
                                             {13, 0, ""},
                                             {13, 2, "other"}}));
}

TEST(ReadKvtml, Version2WithoutIdentifiersOrVersion) {
  // Written by hand: no declaration, no identifiers, no version attribute.
  SourceTable table = ReadKvtml(
      "<kvtml><entries><entry><translation id=\"0\"><text>a</text></translation>"
      "<translation id=\"1\"><text>b</text></translation></entry></entries></kvtml>");
  EXPECT_EQ(Cells(table), (std::vector<Cell>{{1, 0, "a"}, {1, 1, "b"}}));
}

TEST(ReadKvtml, Version1InheritsTheLanguages) {
  SourceTable table = ReadKvtml(
      "<kvtml encoding=\"UTF-8\" cols=\"3\" title=\"x\">\n"
      "<e m=\"1\"><o l=\"en\">the dog</o><t l=\"it\">il cane</t><t l=\"es\">el perro</t></e>\n"
      "<e><o>the cat</o><t>il gatto</t></e>\n"
      "<e><o>the  bird </o><t l=\"fr\">l'uccello</t><t>el pájaro</t></e>\n"
      "<e/>\n"
      "</kvtml>\n");
  EXPECT_EQ(Locales(table), (std::vector<std::string>{"en", "it", "es"}));
  EXPECT_EQ(Cells(table), (std::vector<Cell>{{2, 0, "the dog"},
                                             {2, 1, "il cane"},
                                             {2, 2, "el perro"},
                                             {3, 0, "the cat"},
                                             {3, 1, "il gatto"},
                                             {4, 0, "the  bird "},
                                             {4, 1, "l'uccello"},
                                             {4, 2, "el pájaro"}}));
  EXPECT_EQ(table.rows.size(), 4u);
}

TEST(ReadKvtml, LinesCountFromTheFirstByte) {
  SourceTable table = ReadKvtml("\r\n\r\n<kvtml>\r\n<e><o>a</o><t>b</t></e>\r\n</kvtml>");
  ASSERT_EQ(table.rows.size(), 1u);
  EXPECT_EQ(table.rows[0].line, 4);
}

TEST(ReadKvtml, RefusesWhatIsNoKvtml) {
  for (const char* xml :
       {"<kvtml><e>", "<kvtml></kvtm>", "", "<?xml version=\"1.0\"?>", "<vocabulary/>"}) {
    EXPECT_THROW(ReadKvtml(xml), FormatError) << xml;
  }
}

TEST(ReadKvtml, ExpandsNoEntityOfADoctype) {
  // Entities declared in the document type are not expanded (no entity
  // bombs, no files read): the document is refused, or the text stays short.
  const char* xml =
      "<!DOCTYPE kvtml [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;\">"
      "<!ENTITY c SYSTEM \"/etc/passwd\">]>"
      "<kvtml><e><o>&b;&c;</o><t>x</t></e></kvtml>";
  try {
    SourceTable table = ReadKvtml(xml);
    for (const Cell& cell : Cells(table)) EXPECT_LT(cell.text.size(), 10u) << cell.text;
  } catch (const FormatError&) {
  }
}

TEST(ReadKvtml, NamesLanguagesOfAnyIdentifier) {
  SourceTable table = ReadKvtml(
      "<kvtml version=\"2.0\"><identifiers>"
      "<identifier id=\"4\"><name>German</name><locale>German</locale></identifier>"
      "<identifier id=\"5\"><name>Englisch</name><locale>en-US</locale></identifier>"
      "<identifier id=\"6\"><name>Français</name></identifier>"
      "<identifier id=\"7\"><name>Japanese</name><locale>ja</locale></identifier>"
      "</identifiers></kvtml>");
  EXPECT_EQ(Locales(table), (std::vector<std::string>{"de", "en", "fr", ""}));
  EXPECT_EQ(table.columns[0].id, "4");
  // Whatever its name, an identifier holds texts.
  EXPECT_EQ(table.columns[3].role, ColumnRole::Text);
}

std::vector<std::string> Lessons(const SourceTable& table) {
  std::vector<std::string> lessons;
  for (const SourceRow& row : table.rows) lessons.push_back(row.lesson);
  return lessons;
}

TEST(ReadKvtml, GivesEachEntryItsLesson) {
  // Version 2: nested containers; word types are no lessons.
  SourceTable nested = ReadKvtml(
      "<kvtml version=\"2.0\"><entries>"
      "<entry id=\"0\"/><entry id=\"1\"/><entry id=\"2\"/><entry id=\"3\"/></entries>"
      "<lessons><container><name>Unit 1</name><entry id=\"3\"/>"
      "<container><name>Food</name><entry id=\"0\"/><entry id=\"3\"/></container></container>"
      "<container><name>Travel</name><entry id=\"1\"/></container></lessons>"
      "<wordtypes><container><name>Noun</name><entry id=\"2\"/></container></wordtypes>"
      "</kvtml>");
  EXPECT_EQ(Lessons(nested), (std::vector<std::string>{"Unit 1::Food", "Travel", "", "Unit 1"}));
  // Early version 2 files.
  SourceTable early = ReadKvtml(
      "<kvtml version=\"2.0\"><entries><entry id=\"0\"/><entry id=\"1\"/></entries>"
      "<lessons><lesson><name>Erste</name><entryid>1</entryid></lesson></lessons></kvtml>");
  EXPECT_EQ(Lessons(early), (std::vector<std::string>{"", "Erste"}));
  // Version 1: named by <desc no>, else by the number.
  SourceTable one = ReadKvtml(
      "<kvtml><lesson><desc no=\"1\">Animals</desc><desc no=\"2\">Food</desc></lesson>"
      "<e m=\"2\"><o>a</o><t>b</t></e><e m=\"1\"><o>c</o><t>d</t></e>"
      "<e m=\"9\"><o>e</o><t>f</t></e><e><o>g</o><t>h</t></e></kvtml>");
  EXPECT_EQ(Lessons(one), (std::vector<std::string>{"Food", "Animals", "9", ""}));
}

TEST(ReadKvtml, TakesLessonsNestedAnyDepth) {
  // Far deeper than a stack of calls would take.
  std::string open;
  std::string close;
  for (int i = 0; i < 200000; ++i) {
    open += "<container><name>L" + std::to_string(i) + "</name>";
    close += "</container>";
  }
  SourceTable table = ReadKvtml(
      "<kvtml version=\"2.0\"><entries><entry id=\"0\"/></entries>"
      "<lessons>" +
      open + "<entry id=\"0\"/>" + close + "</lessons></kvtml>");
  ASSERT_EQ(table.rows.size(), 1u);
  // The name keeps the first 16 levels.
  EXPECT_TRUE(table.rows[0].lesson.starts_with("L0::L1::L2::")) << table.rows[0].lesson;
  EXPECT_TRUE(table.rows[0].lesson.ends_with("::L15")) << table.rows[0].lesson;
}

TEST(ReadKvtml, KeepsATextThatACdataSectionSplits) {
  SourceTable table =
      ReadKvtml("<kvtml><e><o>fish <![CDATA[& chips]]> too</o><t>b</t></e></kvtml>");
  EXPECT_EQ(*table.rows[0].Cell(0), "fish & chips too");
}

TEST(WriteKvtml, WritesAVersion2Document) {
  static const ListLanguage kGerman{"German", "german", ".grm", "de"};
  std::string written = WriteKvtml("reisen", "2026-12-23", kGerman,
                                   {{"the train", "der Zug"}, {"fish & chips <3", "\"Straße\""}});
  EXPECT_EQ(written,
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<kvtml version=\"2.0\">\n"
            "  <information>\n"
            "    <generator>Vocamira 2.0</generator>\n"
            "    <title>reisen</title>\n"
            "    <date>2026-12-23</date>\n"
            "  </information>\n"
            "  <identifiers>\n"
            "    <identifier id=\"0\">\n"
            "      <name>English</name>\n"
            "      <locale>en</locale>\n"
            "    </identifier>\n"
            "    <identifier id=\"1\">\n"
            "      <name>German</name>\n"
            "      <locale>de</locale>\n"
            "    </identifier>\n"
            "  </identifiers>\n"
            "  <entries>\n"
            "    <entry id=\"0\">\n"
            "      <translation id=\"0\">\n"
            "        <text>the train</text>\n"
            "      </translation>\n"
            "      <translation id=\"1\">\n"
            "        <text>der Zug</text>\n"
            "      </translation>\n"
            "    </entry>\n"
            "    <entry id=\"1\">\n"
            "      <translation id=\"0\">\n"
            "        <text>fish &amp; chips &lt;3</text>\n"
            "      </translation>\n"
            "      <translation id=\"1\">\n"
            "        <text>\"Straße\"</text>\n"
            "      </translation>\n"
            "    </entry>\n"
            "  </entries>\n"
            "  <lessons>\n"
            "    <container>\n"
            "      <name>reisen</name>\n"
            "      <entry id=\"0\" />\n"
            "      <entry id=\"1\" />\n"
            "    </container>\n"
            "  </lessons>\n"
            "</kvtml>\n");

  SourceTable table = ReadKvtml(written);
  EXPECT_EQ(Locales(table), (std::vector<std::string>{"en", "de"}));
  EXPECT_EQ(Cells(table), (std::vector<Cell>{{19, 0, "the train"},
                                             {19, 1, "der Zug"},
                                             {27, 0, "fish & chips <3"},
                                             {27, 1, "\"Straße\""}}));
}

// What a reading gives, or how it refuses the document.
struct Reading {
  std::vector<std::string> columns;  // label, locale and id of each
  std::vector<Cell> cells;
  std::vector<std::string> lessons;
  std::vector<std::string> entities;
  std::string refusal;
  bool operator==(const Reading&) const = default;
};

template <typename Read>
Reading ReadingOf(Read read) {
  Reading reading;
  try {
    SourceTable table = read();
    for (const SourceColumn& column : table.columns)
      reading.columns.push_back(column.label + "/" + column.locale + "/" + column.id);
    reading.cells = Cells(table);
    for (const SourceRow& row : table.rows) {
      reading.lessons.push_back(row.lesson);
      for (const auto& [column, entity] : row.entities) reading.entities.push_back(entity);
    }
  } catch (const FormatError& error) {
    reading.refusal = std::to_string(error.line) + ": " + error.what();
  }
  return reading;
}

// In place, and with the entries of version 2 in parts of any size (here a
// part for each child of <entries>), a document reads as the copy does, or
// is refused alike: a part that is no well-formed fragment has the whole
// document read as before.
TEST(ReadKvtmlInPlace, ReadsAsTheCopyDoes) {
  const char* usual =
      "<?xml version=\"1.0\"?>\n<!DOCTYPE kvtml PUBLIC \"kvtml2.dtd\" "
      "\"http://edu.kde.org/kvtml/kvtml2.dtd\">\n<kvtml version=\"2.0\">\n<identifiers>"
      "<identifier id=\"0\"><locale>en</locale></identifier></identifiers>\n<entries>\n"
      "<entry id=\"3\"><translation id=\"0\"><text>a</text></translation></entry>\n"
      "<entry id=\"4\"><translation id=\"1\"><text>b</text></translation></entry>\n"
      "</entries>\n<lessons><container><name>x</name><entry id=\"4\"/></container></lessons>"
      "</kvtml>";
  const char* documents[] = {
      "<?xml version=\"1.0\"?>\n<kvtml version=\"2.0\">\n<identifiers>\n"
      "<identifier id=\"0\"><name>English</name></identifier>\n<identifier id=\"1\">"
      "<locale>de</locale></identifier></identifiers>\n<entries>\n"
      "<entry id=\"1\"><translation id=\"0\"><text>a <!-- </entry> --></text></translation>"
      "\n<translation id=\"1\"><text><![CDATA[</entries>]]></text></translation></entry>\n"
      "<?pi </entry> ?><entry id=\"2\" note=\"></entry>\"><translation id=\"5\"><text>\n"
      "new column</text></translation></entry><entry/>\n</entries>\n<lessons><container>"
      "<name>one</name><entry id=\"2\"/><container><name>two</name><entry id=\"1\"/>"
      "</container></container></lessons></kvtml>\n",
      // Faults in an entry, after the entries, and in the entries' end.
      "<kvtml version=\"2.0\"><entries>\n<entry><translation id=\"0\"><text>a</txt>"
      "</translation></entry>\n</entries></kvtml>",
      "<kvtml version=\"2.0\"><entries><entry><translation id=\"0\"><text>a</text>"
      "</translation></entry></entries>\n<lessons><container></lessons></kvtml>",
      "<kvtml version=\"2.0\"><entries><entry/></entries></kvtml>\n<more/>",
      "<kvtml version=\"2.0\"><entries><entry>&bad;</entry></entries></kvtml>",
      "<vocabulary><entries><entry><translation id=\"0\"><text>a</text></translation>"
      "</entry></entries></vocabulary>",
      // Entries after the root are no part of the document.
      "<kvtml version=\"2.0\"></kvtml><kvtml><entries><entry><translation id=\"0\"><text>a"
      "</text></translation></entry></entries></kvtml>",
      // Version 1 by its root, though it holds <entries>.
      "<kvtml version=\"1\"><entries><entry/></entries><e><o>a</o><t>b</t></e></kvtml>",
      "\r\n\r\n<kvtml>\r\n<e m=\"1\"><o>a\r\nb</o><t>b</t></e>\r\n<e><o>c</o></e></kvtml>",
      "<kvtml version=\"2.0\">\n<identifiers><identifier id=\"0\"><locale>en</locale>"
      "</identifier></identifiers>\n<entries>\n<entry id=\"7\">\n<translation id=\"0\">"
      "<text>fish &amp; chips &#233;&lt;</text></translation>\n<translation id=\"1\"><text>"
      "x<![CDATA[&y;]]>z</text></translation></entry>\n</entries>\n<lessons><container><name>"
      "trip</name><entry id=\"7\"/></container></lessons></kvtml>",
      "<kvtml><e><o>a<![CDATA[<b>]]>c<!-- n -->d<i>e</i>f</o><t><![CDATA[x]]>y</t></e></kvtml>",
      // The usual document type, one with declarations of its own (read
      // whole), and a fault in an entry after a document type.
      usual,
      "<!DOCTYPE kvtml [<!ATTLIST translation id CDATA \"1\">]>\n<kvtml version=\"2.0\">"
      "<entries><entry><translation><text>a</text></translation></entry></entries></kvtml>",
      "<!DOCTYPE kvtml SYSTEM \"x\">\n<kvtml version=\"2.0\"><entries><entry>"
      "<translation id=\"0\"><text>a</txt></translation></entry></entries></kvtml>",
      // An entity reference of a document type: read from the copy.
      "<!DOCTYPE kvtml [<!ENTITY a \"x\">]>\n<kvtml><e><o>&a; and &amp;</o><t>b</t></e></kvtml>",
      "<kvtml><e><o>&amp</o><t>&unknown;</t></e></kvtml>",
      "<kvtml>\n<e>\n<o>a</o>\n</kvtml>",
      "\n\n<vocabulary/>",
      "",
      "<?xml version=\"1.0\"?>",
  };
  for (const char* document : documents) {
    Reading copied = ReadingOf([document] { return ReadKvtml(document); });
    for (std::size_t partBytes : {kKvtmlPartBytes, std::size_t{1}}) {
      std::string buffer = document;
      Reading inPlace = ReadingOf(
          [&] { return ReadKvtmlInPlace(buffer, KvtmlVersion::FromDocument, partBytes); });
      EXPECT_EQ(inPlace, copied) << document << "\nin parts of " << partBytes;
    }
  }
  // Read in parts, a document is left as it was (each part is parsed in a
  // copy): the first one above was, and so was the one with the usual
  // document type.
  for (const char* document : {documents[0], usual}) {
    std::string buffer = document;
    ReadKvtmlInPlace(buffer, KvtmlVersion::FromDocument, 1);
    EXPECT_EQ(buffer, document);
  }
}

}  // namespace
}  // namespace vocamira
