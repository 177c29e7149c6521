// Text tables: records and fields as spreadsheets write them, the separator
// found from the first line, and the headers of flash-card exports.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interchange/delimited_text.h"
#include "interchange/import_source.h"
#include "interchange/text_table.h"

namespace vocamira {

// static: gtest finds it beside the type, in this namespace.
static void PrintTo(const TextRecord& r, std::ostream* out) {
  *out << "line " << r.line << ":";
  for (const std::string& field : r.fields) *out << " [" << field << "]";
}

namespace {

using Fields = std::vector<std::string>;

struct RecordsCase {
  std::string text;
  char separator;
  std::vector<TextRecord> records;
};

TEST(SplitRecords, ReadsFieldsAsRfc4180Says) {
  const std::vector<RecordsCase> cases = {
      {"a,b\r\nc,d\r\n", ',', {{1, {"a", "b"}}, {2, {"c", "d"}}}},
      // LF alone, CR alone, and no line end at the end.
      {"a,b\nc,d", ',', {{1, {"a", "b"}}, {2, {"c", "d"}}}},
      {"a,b\rc,d\r", ',', {{1, {"a", "b"}}, {2, {"c", "d"}}}},
      // Quoted fields hold separators, doubled quotes and line ends, which
      // count as lines.
      {"\"a,b\",\"say \"\"hi\"\"\"\n", ',', {{1, {"a,b", "say \"hi\""}}}},
      {"\"two\r\nlines\",x\r\nnext,y\r\n", ',', {{1, {"two\r\nlines", "x"}}, {3, {"next", "y"}}}},
      {"\"\",\"\"\"\"\n", ',', {{1, {"", "\""}}}},
      // A quote inside an unquoted field is a character; text after a
      // closing quote is kept.
      {"5\" disk,x\n", ',', {{1, {"5\" disk", "x"}}}},
      {"\"a\"b,c\n", ',', {{1, {"ab", "c"}}}},
      // Empty and blank records are no records; an empty field is a field.
      {"\n\na,\n \t\n,\n\nb,c\n", ',', {{3, {"a", ""}}, {7, {"b", "c"}}}},
      // Any separator; the others are characters.
      {"a;b,c\tc\n", ';', {{1, {"a", "b,c\tc"}}}},
      {"a\tb;c\n", '\t', {{1, {"a", "b;c"}}}},
      {"a b c\n", ' ', {{1, {"a", "b", "c"}}}},
  };
  for (const RecordsCase& c : cases) {
    EXPECT_EQ(SplitRecords(c.text, c.separator, 1), c.records) << c.text;
  }
}

TEST(SplitRecords, CountsFromTheLineItIsGiven) {
  EXPECT_EQ(SplitRecords("a,b\nc,d\n", ',', 5)[1].line, 6);
}

TEST(SplitRecords, RefusesAQuoteThatIsNeverClosed) {
  try {
    SplitRecords("a,b\nc,\"d\ne,f\n", ',', 1);
    FAIL() << "no error";
  } catch (const FormatError& error) {
    EXPECT_EQ(error.line, 2);
    EXPECT_STREQ(error.what(), "a quoted text has no closing quote (\")");
  }
}

TEST(DetectSeparator, TakesTheMostFrequentOutsideQuotes) {
  EXPECT_EQ(DetectSeparator("a,b"), ',');
  EXPECT_EQ(DetectSeparator("a;b"), ';');
  EXPECT_EQ(DetectSeparator("a\tb"), '\t');
  EXPECT_EQ(DetectSeparator("a, b, c;d"), ',');
  EXPECT_EQ(DetectSeparator("\"a, b, c\";d"), ';');
  // Only the first line counts, also when a quoted field runs on.
  EXPECT_EQ(DetectSeparator("a;b\nc,d,e,f"), ';');
  EXPECT_EQ(DetectSeparator("\"a,\nb,c,d\";e\n"), ';');
  // Equally frequent: tab before ";" before ",".
  EXPECT_EQ(DetectSeparator("a,b;c"), ';');
  EXPECT_EQ(DetectSeparator("a,b\tc"), '\t');
  EXPECT_EQ(DetectSeparator("just words"), std::nullopt);
}

TEST(QuotedField, QuotesWhatAReaderWouldSplitOrMisread) {
  EXPECT_EQ(QuotedField("plain text", ','), "plain text");
  EXPECT_EQ(QuotedField("a,b", ','), "\"a,b\"");
  EXPECT_EQ(QuotedField("a,b", '\t'), "a,b");
  EXPECT_EQ(QuotedField("a\tb", '\t'), "\"a\tb\"");
  EXPECT_EQ(QuotedField("say \"hi\"", ','), "\"say \"\"hi\"\"\"");
  EXPECT_EQ(QuotedField("two\nlines", ','), "\"two\nlines\"");
  EXPECT_EQ(QuotedField("#1 hit", '\t'), "\"#1 hit\"");
  for (std::string text : {"a,b", "say \"hi\"", "two\r\nlines", "#tag", "\""}) {
    EXPECT_EQ(SplitRecords(QuotedField(text, ',') + ",x\n", ',', 1)[0].fields, (Fields{text, "x"}))
        << text;
  }
}

// The texts of a table's rows, column by column ("-" where a row has none).
std::vector<Fields> Rows(const SourceTable& table) {
  std::vector<Fields> rows;
  for (const SourceRow& row : table.rows) {
    Fields cells;
    for (std::size_t i = 0; i < table.columns.size(); ++i) {
      const std::string* cell = row.Cell(i);
      cells.push_back(cell != nullptr ? *cell : "-");
    }
    rows.push_back(cells);
  }
  return rows;
}

Fields Locales(const SourceTable& table) {
  Fields locales;
  for (const SourceColumn& column : table.columns) locales.push_back(column.locale);
  return locales;
}

struct HeaderCase {
  const char* text;
  HeaderRow rule;
  Fields locales;
  std::size_t rows;
};

TEST(ReadTextTable, KnowsAHeaderRowByItsNames) {
  const HeaderCase cases[] = {
      {"English,French\r\nhouse,maison\r\n", HeaderRow::Guess, {"en", "fr"}, 1},
      {" spanish ; ENGLISH \nla casa;the house\n", HeaderRow::Guess, {"es", "en"}, 1},
      {"English,Deutsch\nhouse,Haus\n", HeaderRow::Guess, {"en", "de"}, 1},
      {"Englisch;Français;Italiano\na;b;c\n", HeaderRow::Guess, {"en", "fr", "it"}, 1},
      {"eng\tfre_CA\tdeu\na\tb\tc\n", HeaderRow::Guess, {"en", "fr", "de"}, 1},
      // Common column names tell that there is a header, not the languages.
      {"Word,Meaning,Yo,Tú\nhola,hello,yo,tú\n", HeaderRow::Guess, {"", "", "", ""}, 1},
      {"front,back,due,stability\na,b,1,2\n", HeaderRow::Guess, {"", "", "", ""}, 1},
      {"id,english,german,english_alternatives\nv1,a,b,c\n",
       HeaderRow::Guess,
       {"", "en", "de", ""},
       1},
      // A two-letter code alone can be a word of a pair ...
      {"it,esso\nthe dog,il cane\n", HeaderRow::Guess, {"", ""}, 2},
      // ... but not when every cell is a name.
      {"en,it\nthe dog,il cane\n", HeaderRow::Guess, {"en", "it"}, 1},
      {"the house,la maison\nthe dog,le chien\n", HeaderRow::Guess, {"", ""}, 2},
      // --no-header and --header overrule the guess.
      {"English,French\nhouse,maison\n", HeaderRow::Absent, {"", ""}, 2},
      {"Vokabel,Bedeutung\nHaus,house\n", HeaderRow::Present, {"", ""}, 1},
  };
  for (const HeaderCase& c : cases) {
    SourceTable table = ReadTextTable(c.text, c.rule);
    EXPECT_EQ(Locales(table), c.locales) << c.text;
    EXPECT_EQ(table.rows.size(), c.rows) << c.text;
    EXPECT_EQ(table.header, c.rows == 1) << c.text;
  }
  SourceTable table = ReadTextTable("English,French\r\nhouse,maison\r\n");
  EXPECT_EQ(Rows(table), (std::vector<Fields>{{"house", "maison"}}));
  EXPECT_EQ(table.rows[0].line, 2);
}

std::string Roles(const SourceTable& table) {
  std::string roles;
  for (const SourceColumn& column : table.columns) {
    constexpr const char* kLetters[] = {"?", "L", "T", "G", "N"};  // in ColumnRole's order
    roles += kLetters[static_cast<int>(column.role)];
  }
  return roles;
}

struct ForeignHeaderCase {
  const char* text;
  bool header;
  const char* roles;  // of the columns: ? unnamed, Language, Text, lesson (G), No text
};

// Column names of the other languages are also everyday words, which the
// foreign side of a first pair may be: they make a header in a row of
// nothing but names, never beside a text that is no name.
TEST(ReadTextTable, KnowsAHeaderInTheOtherLanguages) {
  const ForeignHeaderCase cases[] = {
      {"Vokabel\tÜbersetzung\nthe house\tdas Haus\n", true, "TT"},
      {"Unit;Italiano;Inglese\n1;il cane;the dog\n", true, "GLL"},
      {"begriff;uebersetzung;lektion\nthe house;das Haus;1\n", true, "TTG"},
      {"Palabra,Traducción,Notas\nthe house,la casa,\n", true, "TTN"},
      {"mot;sens;remarque;\nthe house;la maison;;\n", true, "TTN?"},
      {"Wort;English\nHaus;house\n", true, "TL"},
      // Two-letter codes and a blank cell: nothing but names.
      {"en;it;\nthe dog;il cane;\n", true, "LL?"},
      // First pairs whose foreign side is such a word.
      {"concept;Begriff\nthe house;das Haus\n", false, "??"},
      {"sense;sens\nthe house;la maison\n", false, "??"},
      {"remark;remarque\nthe house;la maison\n", false, "??"},
      {"the word;la palabra\nthe house;la casa\n", false, "??"},
      {"Begriff;\nthe house;das Haus\n", false, "??"},
  };
  for (const ForeignHeaderCase& c : cases) {
    SourceTable table = ReadTextTable(c.text);
    EXPECT_EQ(table.header, c.header) << c.text;
    EXPECT_EQ(table.rows.size(), c.header ? 1u : 2u) << c.text;
    EXPECT_EQ(Roles(table), c.roles) << c.text;
  }
}

TEST(ReadTextTable, TakesCodesWithEnglishForAHeader) {
  const HeaderCase cases[] = {
      // The code "en" and another language's, among other names: no pair
      // holds both.
      {"batch,en,de,sentence_en\nb1,the apple,der Apfel,I eat.\n",
       HeaderRow::Guess,
       {"", "en", "de", ""},
       1},
      {"batch;DE;EN\nb1;der Apfel;the apple\n", HeaderRow::Guess, {"", "de", "en"}, 1},
      // Two other codes may be a pair: English "it", German "es".
      {"it,es,x\nthe dog,der Hund,y\n", HeaderRow::Guess, {"", "", ""}, 2},
      // "en" alone is no header either.
      {"en,casa,x\nin,house,y\n", HeaderRow::Guess, {"", "", ""}, 2},
  };
  for (const HeaderCase& c : cases) {
    SourceTable table = ReadTextTable(c.text, c.rule);
    EXPECT_EQ(Locales(table), c.locales) << c.text;
    EXPECT_EQ(table.rows.size(), c.rows) << c.text;
    EXPECT_EQ(table.header, c.rows == 1) << c.text;
  }
}

TEST(ReadTextTable, GivesEachRowTheLessonOfItsColumn) {
  SourceTable table =
      ReadTextTable("Chapter;English;Spanish\nUnit 1;the house;la casa\n;the dog;el perro\n");
  ASSERT_EQ(table.rows.size(), 2u);
  EXPECT_EQ(table.columns[0].role, ColumnRole::Lesson);
  EXPECT_EQ(table.rows[0].lesson, "Unit 1");
  EXPECT_EQ(table.rows[1].lesson, "");
  // The flash-card deck: a column, or one for the whole file.
  table = ReadTextTable("#separator:tab\n#deck column:1\nFrench::Food\tthe bread\tle pain\n");
  EXPECT_EQ(table.rows[0].lesson, "French::Food");
  table = ReadTextTable("#separator:tab\n#deck:French::Travel\nthe train\tle train\n");
  EXPECT_EQ(table.rows[0].lesson, "French::Travel");
}

TEST(ReadTextTable, HonoursTheFlashCardHeaders) {
  SourceTable table = ReadTextTable(
      "#separator:Pipe\n#html:true\n#notetype:Basic\n#deck:French\n#guid column:1\n"
      "#tags column:4\n#columns:Id|German|English|Tags\n#some other header\n"
      "x1|das Haus|the house|home\n");
  EXPECT_TRUE(table.html);
  // The guid and tags columns stay, as columns of no texts.
  EXPECT_EQ(Locales(table), (Fields{"", "de", "en", ""}));
  EXPECT_EQ(table.columns[0].role, ColumnRole::NoText);
  EXPECT_EQ(table.columns[3].role, ColumnRole::NoText);
  EXPECT_EQ(Rows(table), (std::vector<Fields>{{"x1", "das Haus", "the house", "home"}}));
  EXPECT_EQ(table.rows[0].lesson, "French");
  EXPECT_EQ(table.rows[0].line, 9);

  // With #columns, a first row of language names is a pair like the others.
  table = ReadTextTable("#separator:tab\n#columns:English\tFrench\nEnglish\tFrench\n");
  EXPECT_EQ(Rows(table), (std::vector<Fields>{{"English", "French"}}));
}

TEST(ReadTextTable, NamesTheSeparatorAnyWay) {
  const std::pair<const char*, const char*> cases[] = {
      {"#separator:Comma\na,b\n", "a|b"}, {"#separator:semicolon\na;b\n", "a|b"},
      {"#separator:TAB\na\tb\n", "a|b"},  {"#separator:Space\na b\n", "a|b"},
      {"#separator: \na b\n", "a|b"},     {"#separator:\t\na\tb\n", "a|b"},
      {"#separator:colon\na:b\n", "a|b"}, {"#separator:/\na/b\n", "a|b"},
      {"#separator:,\r\na,b\r\n", "a|b"},
  };
  for (const auto& [text, fields] : cases) {
    SourceTable table = ReadTextTable(text);
    ASSERT_EQ(table.rows.size(), 1u) << text;
    Fields row = Rows(table)[0];
    EXPECT_EQ(row[0] + "|" + row[1], fields) << text;
  }
}

struct RefusalCase {
  const char* text;
  int line;
  const char* message;
};

TEST(ReadImportSource, RefusesWhatItCannotRead) {
  const RefusalCase cases[] = {
      {"#separator:semicolons\na;b\n", 1, "the separator \"semicolons\" cannot be used"},
      {"#separator:\"\na\"b\n", 1, "the separator \"\"\" cannot be used"},
      {"#html:true\n#tags column:last\na\tb\n", 2,
       "\"#tags column:\" needs a column number from 1"},
      {"#tags column:0\na\tb\n", 1, "\"#tags column:\" needs a column number from 1"},
      {"\n \r\njust words\n", 3,
       "no tab, \";\" or \",\" in the first line: this is no table of pairs"},
      {"house,maison\ncaf\xE9,caf\xE9\n", 2,
       "this is not UTF-8 text; save the file as UTF-8 and import it again"},
      {"\xFF\xFE"
       "E\0n\0",
       1, "this is UTF-16 text; save the file as UTF-8 and import it again"},
      {"<kvtml><e><o>x</e></kvtml>", 1, "not well-formed XML (Start-end tags mismatch)"},
      {"<?xml version=\"1.0\"?>\n<html>\n</html>\n", 2,
       "an XML document, but no KVTML vocabulary (its root is <html>)"},
  };
  for (const RefusalCase& c : cases) {
    try {
      ReadImportSource(c.text);
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const FormatError& error) {
      EXPECT_EQ(error.line, c.line) << c.text;
      EXPECT_STREQ(error.what(), c.message) << c.text;
    }
  }
}

TEST(ReadImportSource, FindsTheFormatFromTheContent) {
  // A byte-order mark is passed over, before a header row as before XML.
  SourceTable csv = ReadImportSource(
      "\xEF\xBB\xBF"
      "English;Italian\nthe dog;il cane\n");
  EXPECT_EQ(Locales(csv), (Fields{"en", "it"}));
  SourceTable xml = ReadImportSource(
      "\xEF\xBB\xBF<kvtml><e><o l=\"en\">the dog</o><t l=\"it\">il cane</t></e></kvtml>");
  EXPECT_EQ(Locales(xml), (Fields{"en", "it"}));
  // An empty file is an empty table.
  EXPECT_TRUE(ReadImportSource("").rows.empty());
}

}  // namespace
}  // namespace vocamira
