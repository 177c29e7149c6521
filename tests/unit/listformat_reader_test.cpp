// The vocabulary file reader: byte strings and what they read as.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "listformat/vocabulary_file.h"

namespace vocamira {
namespace {

using namespace std::string_literals;

std::string Printable(const std::string& bytes) {
  std::string out;
  for (unsigned char c : bytes) {
    if (c >= 32 && c < 127) {
      out += static_cast<char>(c);
    } else {
      out += "\\x" + std::string(1, "0123456789abcdef"[c >> 4]) + "0123456789abcdef"[c & 15];
    }
  }
  return out;
}

// Every field up to the first that is not read, and how that one ended.
struct FieldCase {
  std::string bytes;
  std::vector<std::string> fields;
  FieldRead last;
};

TEST(ReadField, ReadsByTheRules) {
  const std::vector<FieldCase> cases = {
      {"", {}, FieldRead::PastEnd},
      {"   ", {}, FieldRead::PastEnd},
      {"cat,chat,", {"cat", "chat"}, FieldRead::PastEnd},
      // Leading blanks skipped, trailing blanks of an unquoted field removed.
      {" cat ,  chat  ,", {"cat", "chat"}, FieldRead::PastEnd},
      // A quoted field keeps its blanks and takes commas and line ends.
      {"\" a, b \",c,", {" a, b ", "c"}, FieldRead::PastEnd},
      {"\"one\r\ntwo\",x", {"one\r\ntwo", "x"}, FieldRead::PastEnd},
      // After the closing quote: blanks, then a comma or CR LF is consumed...
      {"\"q\"   ,r", {"q", "r"}, FieldRead::PastEnd},
      {"\"q\"\r\nr", {"q", "r"}, FieldRead::PastEnd},
      // The line feed goes too, so a quoted text on the next line is quoted.
      {"\"a\",\"b\"\r\n\"c\",\"d\"\r\n", {"a", "b", "c", "d"}, FieldRead::PastEnd},
      // ... and any other byte begins the next field.
      {"\"q\"r,", {"q", "r"}, FieldRead::PastEnd},
      // A quote inside an unquoted field is an ordinary character.
      {"a\"b,c", {"a\"b", "c"}, FieldRead::PastEnd},
      // A carriage return ends an unquoted field; a line feed after it goes too.
      {"cat,chat\r\ndog,chien\r\n", {"cat", "chat", "dog", "chien"}, FieldRead::PastEnd},
      {"a\rb", {"a", "b"}, FieldRead::PastEnd},
      // A comma before the line end leaves an extra empty field.
      {"a,b,\r\nc", {"a", "b", "", "c"}, FieldRead::PastEnd},
      // Line feeds inside are dropped; a CR right after them is dropped too.
      {"chat\ndog,", {"chatdog"}, FieldRead::PastEnd},
      {"ab\n\rcd,x", {"abcd", "x"}, FieldRead::PastEnd},
      {"ab\n\r\rcd", {"ab", "cd"}, FieldRead::PastEnd},
      // NUL bytes are dropped everywhere, also between LF and CR.
      {"c\0at,\"ch\0at\"\0,"s, {"cat", "chat"}, FieldRead::PastEnd},
      {"ab\n\0\rcd"s, {"abcd"}, FieldRead::PastEnd},
      // Byte 26 is the end of the file.
      {"a,b,\x1a"
       "c,d,",
       {"a", "b"},
       FieldRead::PastEnd},
      {"ab\x1a"
       "cd,",
       {"ab"},
       FieldRead::PastEnd},
      // Empty fields.
      {",,", {"", ""}, FieldRead::PastEnd},
      // Control bytes other than CR, LF and NUL are text.
      {"\t x\t,", {"\t x\t"}, FieldRead::PastEnd},
      // A quote without its closing quote runs to the end.
      {"\"abc,def,", {}, FieldRead::Unclosed},
      {"x,\"ab\x1a\"", {"x"}, FieldRead::Unclosed},
      {std::string(kMaxTextLength, 'x') + ",y",
       {std::string(kMaxTextLength, 'x'), "y"},
       FieldRead::PastEnd},
      {std::string(kMaxTextLength + 1, 'x'), {}, FieldRead::TooLong},
      {"\"" + std::string(kMaxTextLength + 1, 'x') + "\"", {}, FieldRead::TooLong},
      // NULs and line feeds dropped from a text still count against its bound...
      {"a" + std::string(kMaxTextLength - 1, '\0') + ",b", {"a", "b"}, FieldRead::PastEnd},
      {"a" + std::string(kMaxTextLength, '\0') + ",b", {}, FieldRead::TooLong},
      {"a" + std::string(kMaxTextLength, '\n') + ",b", {}, FieldRead::TooLong},
      {"\"" + std::string(kMaxTextLength, '\0') + "\",b", {"", "b"}, FieldRead::PastEnd},
      {"\"" + std::string(kMaxTextLength + 1, '\0') + "\",b", {}, FieldRead::TooLong},
      {"ab" + std::string(kMaxTextLength, '\0'), {}, FieldRead::TooLong},
      // ... but NULs and blanks before a field are not part of it.
      {std::string(kMaxTextLength, '\0') + std::string(kMaxTextLength, ' ') + "a,b",
       {"a", "b"},
       FieldRead::PastEnd},
  };
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(Printable(c.bytes));
    StringSource source(c.bytes);
    VocabularyReader reader(source);
    std::vector<std::string> fields;
    std::string text;
    FieldRead result;
    while ((result = reader.ReadField(text)) == FieldRead::Read) fields.push_back(text);
    EXPECT_EQ(fields, c.fields);
    EXPECT_EQ(result, c.last);
  }
}

using Pairs = std::vector<std::pair<std::string, std::string>>;

Pairs PairsOf(const WordList& list) {
  Pairs pairs;
  for (const WordPair& pair : list.pairs()) pairs.emplace_back(pair.english, pair.foreign);
  return pairs;
}

struct ListCase {
  std::string bytes;
  Pairs pairs;
  ListReadResult result;
};

TEST(ReadWordList, ReadsRecordsOrTellsWhyNot) {
  const std::vector<ListCase> cases = {
      {"", {}, ListReadResult::Complete},
      {"E1,F1,E2,F2,E3,F3,", {{"E1", "F1"}, {"E2", "F2"}, {"E3", "F3"}}, ListReadResult::Complete},
      {" dog ,chien,", {{"dog", "chien"}}, ListReadResult::Complete},
      // One pair per line with CR LF and no comma at the end.
      {"cat,chat\r\ndog,chien\r\n", {{"cat", "chat"}, {"dog", "chien"}}, ListReadResult::Complete},
      {"\"a\",\"b\"\r\n\"c\",\"d\"\r\n", {{"a", "b"}, {"c", "d"}}, ListReadResult::Complete},
      // Blanks and line ends after the last record end the list.
      {"cat,chat,\r\n", {{"cat", "chat"}}, ListReadResult::Complete},
      {"cat,chat, ", {{"cat", "chat"}}, ListReadResult::Complete},
      {"cat,chat,\n\n \r\n\r", {{"cat", "chat"}}, ListReadResult::Complete},
      {"cat,chat\n", {{"cat", "chat"}}, ListReadResult::Complete},
      {" \r\n", {}, ListReadResult::Complete},
      // A comma before each line end shifts the pairs by an empty field.
      {"a,b,\r\nc,d,\r\n", {{"a", "b"}, {"", "c"}, {"d", ""}}, ListReadResult::Complete},
      // Line feeds alone run the foreign text into the next English text.
      {"a,b\nc,d\n", {{"a", "bc"}}, ListReadResult::CutShort},
      {"a,b,\x1a"
       "garbage",
       {{"a", "b"}},
       ListReadResult::Complete},
      {"a,b,\0\0\0"s, {{"a", "b"}}, ListReadResult::Complete},
      // A record cut short.
      {"a,b,c,", {{"a", "b"}}, ListReadResult::CutShort},
      {"a,b,c", {{"a", "b"}}, ListReadResult::CutShort},
      {"lonely", {}, ListReadResult::CutShort},
      // A text typed with a leading quote swallows what follows.
      {"\"quoted,x,y,z\",w,", {{"quoted,x,y,z", "w"}}, ListReadResult::Complete},
      {"a,b,\"oops,c,", {{"a", "b"}}, ListReadResult::Unclosed},
      {"a,\"oops", {}, ListReadResult::Unclosed},
      {"a,b," + std::string(kMaxTextLength + 1, 'x') + ",y,",
       {{"a", "b"}},
       ListReadResult::TooLong},
      // Zeros between records or after the last one are nothing; in a text
      // they count against its bound.
      {"a,b," + std::string(3 * kMaxTextLength, '\0') + "c,d," + std::string(kMaxTextLength, '\0'),
       {{"a", "b"}, {"c", "d"}},
       ListReadResult::Complete},
      {"a,b,c" + std::string(kMaxTextLength, '\0') + ",d,", {{"a", "b"}}, ListReadResult::TooLong},
      // A line end before zeros begins a field that the zeros then belong to.
      {"a,b,\n" + std::string(kMaxTextLength, '\0') + "c,d,",
       {{"a", "b"}},
       ListReadResult::TooLong},
      {"\xe9t\x82,summer,", {{"\xe9t\x82", "summer"}}, ListReadResult::Complete},
  };
  for (const ListCase& c : cases) {
    SCOPED_TRACE(Printable(c.bytes));
    StringSource source(c.bytes);
    WordList list;
    ListReadResult result = ReadWordList(source, list, nullptr);
    EXPECT_EQ(result, c.result);
    Pairs pairs = PairsOf(list);
    if (result != ListReadResult::Complete && !pairs.empty()) pairs.pop_back();
    EXPECT_EQ(pairs, c.pairs);
  }
}

std::string Records(int count) {
  std::string bytes;
  for (int i = 1; i <= count; ++i)
    bytes += PairRecord("e" + std::to_string(i), "f" + std::to_string(i));
  return bytes;
}

TEST(ReadWordList, StopsAtTheCapacity) {
  for (int count : {199, 200, 201, 5000}) {
    SCOPED_TRACE(count);
    StringSource source(Records(count) + "\r\n");
    WordList list;
    std::vector<int> counts;
    ListReadResult result = ReadWordList(source, list, [&](int n) {
      counts.push_back(n);
      return true;
    });
    EXPECT_EQ(result, count <= 200 ? ListReadResult::Complete : ListReadResult::TooMany);
    int expected = std::min(count, 200);
    EXPECT_EQ(list.WordCount, expected);
    EXPECT_EQ(counts.size(), static_cast<std::size_t>(expected));
    EXPECT_EQ(list[0].english, "e1");
    EXPECT_EQ(list[expected - 1].english, "e" + std::to_string(expected));
  }
}

TEST(ReadWordList, CallerCanAbandon) {
  StringSource source(Records(10));
  WordList list;
  EXPECT_EQ(ReadWordList(source, list, [](int n) { return n < 3; }), ListReadResult::Abandoned);
  EXPECT_EQ(list.WordCount, 3);
}

// A source that notes where each read begins and how many bytes it gave.
class RecordingSource : public StringSource {
 public:
  using StringSource::StringSource;
  std::size_t ReadAt(std::uint64_t offset, char* buffer, std::size_t size) override {
    starts.push_back(offset);
    std::size_t got = StringSource::ReadAt(offset, buffer, size);
    bytesRead += got;
    return got;
  }
  std::vector<std::uint64_t> starts;
  std::uint64_t bytesRead = 0;
};

// Where the reader's pieces of a long file begin.
std::vector<std::uint64_t> PieceStarts() {
  RecordingSource source(std::string(1 << 20, ' '));
  WordList list;
  ReadWordList(source, list, nullptr);
  return source.starts;
}

// Records cross the reader's pieces at every byte, so refills and the
// look-ahead for the end of the list meet at every kind of boundary.
TEST(ReadWordList, RecordsAcrossPieceBoundaries) {
  std::vector<std::uint64_t> starts = PieceStarts();
  ASSERT_GT(starts.size(), 4u);
  const std::string record = "first,erste,\r\n";
  for (std::size_t i = 1; i < starts.size(); ++i) {
    for (std::size_t shift = 0; shift <= record.size(); ++shift) {
      SCOPED_TRACE(std::to_string(starts[i]) + " - " + std::to_string(shift));
      std::string bytes = std::string(starts[i] - shift, '\0') + record + std::string(70000, ' ') +
                          "\r\nsecond,zweite\r\n" + std::string(70000, '\n');
      StringSource source(bytes);
      WordList list;
      EXPECT_EQ(ReadWordList(source, list, nullptr), ListReadResult::Complete);
      // Each line end after a comma is an empty field; the blanks are skipped.
      Pairs expected = {{"first", "erste"}, {"", ""}, {"second", "zweite"}};
      EXPECT_EQ(PairsOf(list), expected);
    }
  }
}

// A small list costs one small read, not a large buffer.
TEST(ReadWordList, ASmallListIsOneSmallRead) {
  RecordingSource source(Records(50));
  WordList list;
  EXPECT_EQ(ReadWordList(source, list, nullptr), ListReadResult::Complete);
  EXPECT_EQ(list.WordCount, 50);
  EXPECT_EQ(source.starts, std::vector<std::uint64_t>{0});
}

// An apparently endless file of NUL bytes with a blank every `period` bytes;
// with `holes` it tells where the next blank is, as a sparse file does.
class LongSource : public ByteSource {
 public:
  LongSource(std::string start, std::uint64_t period, bool holes)
      : start_(std::move(start)), period_(period), holes_(holes) {}
  std::size_t ReadAt(std::uint64_t offset, char* buffer, std::size_t size) override {
    std::fill_n(buffer, size, '\0');
    for (std::uint64_t at = (offset + period_ - 1) / period_ * period_; at < offset + size;
         at += period_)
      buffer[at - offset] = ' ';
    for (std::uint64_t at = offset; at < start_.size() && at < offset + size; ++at)
      buffer[at - offset] = start_[at];
    bytesRead += size;
    return size;
  }
  std::uint64_t NextData(std::uint64_t offset) override {
    if (!holes_ || offset < start_.size() || offset % period_ == 0) return offset;
    return (offset / period_ + 1) * period_;
  }
  std::uint64_t bytesRead = 0;

 private:
  std::string start_;
  std::uint64_t period_;
  bool holes_;
};

// The check is asked all along a long stretch, and false from it stops the
// reading there: nothing more is read.
TEST(ReadWordList, CheckIsAskedAndCanStopIt) {
  struct Case {
    const char* name;
    std::uint64_t period;
    bool holes;
  };
  constexpr std::uint64_t kTiB = std::uint64_t{1} << 40;
  for (const Case& c : {Case{"zeros", kTiB, false}, Case{"blanks in zeros", 4096, false},
                        Case{"blanks between holes", 1 << 20, true}}) {
    SCOPED_TRACE(c.name);
    LongSource source("a,b,", c.period, c.holes);
    WordList list;
    int asked = 0;
    ListReadResult result = ReadWordList(source, list, nullptr, [&] { return ++asked < 3; });
    EXPECT_EQ(result, ListReadResult::Abandoned);
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(list.WordCount, 1);
    EXPECT_LE(source.bytesRead, 3 * (kCheckInterval + std::uint64_t{256} * 1024));
  }
}

TEST(ReadWordList, ShortFileIsNeverChecked) {
  StringSource source(Records(200) + std::string(1 << 20, '\0'));
  WordList list;
  EXPECT_EQ(ReadWordList(source, list, nullptr, [] { return false; }), ListReadResult::Complete);
  EXPECT_EQ(list.WordCount, 200);
}

TEST(PairRecord, IsTheRecordTheReaderReadsBack) {
  struct Case {
    std::string english;
    std::string foreign;
    std::string record;
    std::pair<std::string, std::string> readBack;
  };
  const std::vector<Case> cases = {
      {"house; home", "maison", "house; home,maison,", {"house; home", "maison"}},
      {"", "", ",,", {"", ""}},
      // Blanks are written as typed; the reader drops them.
      {" to go ", "aller", " to go ,aller,", {"to go", "aller"}},
      {"\x82t\x82", "summer", "\x82t\x82,summer,", {"\x82t\x82", "summer"}},
      // A text with a comma or a line end can only have come through quotes,
      // and goes back between them, blanks and all.
      {"salt, fine", "sel fin", "\"salt, fine\",sel fin,", {"salt, fine", "sel fin"}},
      {"dog", " chien, m ", "dog,\" chien, m \",", {"dog", " chien, m "}},
      {"one\r\ntwo", "a\rb", "\"one\r\ntwo\",\"a\rb\",", {"one\r\ntwo", "a\rb"}},
      {"line\n", ",", "\"line\n\",\",\",", {"line\n", ","}},
      // A quote elsewhere is written as it is, as before.
      {"say \"hi\"", "\"salut\"", "say \"hi\",\"salut\",", {"say \"hi\"", "salut"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Printable(c.record));
    EXPECT_EQ(PairRecord(c.english, c.foreign), c.record);
    StringSource source(c.record + PairRecord("next", "suivant"));
    WordList list;
    ASSERT_EQ(ReadWordList(source, list, nullptr), ListReadResult::Complete);
    Pairs expected = {c.readBack, {"next", "suivant"}};
    EXPECT_EQ(PairsOf(list), expected);
  }
}

// Clearing empties every entry written since the last clear, also one past
// the count (as a list whose count was reset without clearing leaves it).
TEST(WordList, ClearEmptiesEveryWrittenEntry) {
  WordList list;
  list.WordCount = 2;
  list[0] = {"a", "b"};
  list[1] = {"c", "d"};
  list[149] = {"e", "f"};
  list.WordCount = 0;
  list.Clear();
  for (int i : {0, 1, 149}) EXPECT_EQ(list[i].english + list[i].foreign, "") << i;
  list[199] = {"g", "h"};
  list.Clear();
  EXPECT_EQ(list[199].english, "");
}

}  // namespace
}  // namespace vocamira
