// The languages of texts by their words (Hunspell and its dictionaries),
// and the sides of an import chosen by them.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "fixtures.h"
#include "interchange/import_pairs.h"
#include "interchange/import_source.h"
#include "interchange/judged_sides.h"
#include "interchange/word_languages.h"

namespace vocamira {
namespace {

using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

std::string FixturePath(const std::string& name) {
  return std::string(VOCAMIRA_FIXTURES_DIR) + "/" + name;
}

// The judge of the installed dictionaries, which the build set installs
// (scripts/install-deps.sh).
WordJudge& Judge() {
  static WordJudge judge;
  return judge;
}

TEST(WordsOf, TakesTheWordsAsTheDictionariesLookThemUp) {
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"to think", {"to", "think"}},
      {"the house", {"the", "house"}},
      // Elided articles stay with their word, typographic apostrophes made
      // straight.
      {"l'école", {"l'école"}},
      {"l’uccello", {"l'uccello"}},
      // Alternatives, punctuation and brackets around the words.
      {"salt; pepper", {"salt", "pepper"}},
      {"to go, to walk", {"to", "go", "to", "walk"}},
      {"¿dónde?", {"dónde"}},
      {"der Hund (m)", {"der", "Hund"}},
      {"\"Hello.\"", {"Hello"}},
      {"e-mail", {"e-mail"}},
      // Numbers and single letters are no words.
      {"12 Äpfel", {"Äpfel"}},
      {"3.5", {}},
      {"a", {}},
      {"", {}},
      {"...", {}},
      // At most eight words of a long text.
      {"one two three four five six seven eight nine ten",
       {"one", "two", "three", "four", "five", "six", "seven", "eight"}},
  };
  for (const auto& [text, words] : cases) EXPECT_EQ(WordsOf(text), words) << text;
}

TEST(SureCount, AsksOneChanceInAHundred) {
  const std::tuple<std::size_t, std::size_t, bool> cases[] = {
      {7, 0, true},    {6, 0, false}, {10, 1, true}, {9, 2, false}, {37, 3, true},
      {20, 20, false}, {0, 0, false}, {0, 9, false}, {15, 3, true},
  };
  for (const auto& [wins, loses, sure] : cases)
    EXPECT_EQ(SureCount(wins, loses), sure) << wins << " to " << loses;
}

constexpr LanguageSet kEnglish = LanguageBit(0);
constexpr LanguageSet kFrench = LanguageBit(1);
constexpr LanguageSet kGerman = LanguageBit(2);
constexpr LanguageSet kItalian = LanguageBit(3);
constexpr LanguageSet kSpanish = LanguageBit(4);

TEST(WordJudge, KnowsTheWordsOfEachLanguage) {
  WordJudge& judge = Judge();
  ASSERT_TRUE(judge.Complete()) << judge.MissingNote();
  // Texts and the dictionaries that know them: a text is known when all its
  // words are.
  const std::pair<const char*, LanguageSet> cases[] = {
      {"to think", kEnglish},
      {"the house", kEnglish},
      {"creer", kSpanish},
      {"el perro", kSpanish},
      {"die Straße", kGerman},
      {"Vokabel", kGerman},
      {"l'école", kFrench},
      {"l’uccello", kItalian},
      {"dell'acqua", kItalian},
      {"la pomme", kFrench},
      // German nouns are known capitalised, as they are written.
      {"das Haus", kGerman},
      // Words of several languages, and texts of no words.
      {"la casa", kEnglish | kFrench | kItalian | kSpanish},
      {"1984", 0},
      {"jdn. etw.", 0},
  };
  for (const auto& [text, known] : cases) {
    WordJudge::Verdict verdict = judge.Judge(text, kAllJudged);
    EXPECT_EQ(verdict.known, known) << text;
  }
  EXPECT_FALSE(judge.Judge("1984", kAllJudged).words);
  EXPECT_TRUE(judge.Judge("to think", kAllJudged).words);
  // Only the languages asked are looked up.
  EXPECT_EQ(judge.Judge("la casa", kSpanish | kGerman).known, kSpanish);
}

TEST(WordJudge, ConvertsTheWordsToTheDictionarysEncoding) {
  TempDir folder;
  // A German dictionary of ISO 8859-1, as older ones are: its words are
  // looked up converted from UTF-8.
  WriteBytes(folder.path() / "de_DE.aff", "SET ISO8859-1\n");
  WriteBytes(folder.path() / "de_DE.dic",
             "2\nStra\xDF"
             "e\nM\xE4"
             "dchen\n");
  WordJudge judge(std::vector<std::string>{folder.path().string()});
  std::size_t german = JudgedIndex("de");
  EXPECT_TRUE(judge.Knows(german, "Straße"));
  EXPECT_TRUE(judge.Knows(german, "Mädchen"));
  EXPECT_FALSE(judge.Knows(german, "Strasse"));
  // A word the encoding cannot hold is no word of it.
  EXPECT_FALSE(judge.Knows(german, "Straße猫"));
  // The other dictionaries are missing, and named.
  EXPECT_FALSE(judge.Complete());
  EXPECT_EQ(judge.Missing(), (std::vector<std::string_view>{"en", "fr", "it", "es"}));
  EXPECT_FALSE(judge.Knows(JudgedIndex("en"), "house"));
}

TEST(WordJudge, SaysWhichDictionariesAreMissing) {
  TempDir folder;
  WordJudge judge(std::vector<std::string>{folder.path().string()});
  EXPECT_EQ(judge.Missing().size(), 5u);
  EXPECT_EQ(judge.Judge("the house", kAllJudged).known, 0u);
  EXPECT_TRUE(judge.MissingNote().starts_with(
      "the words were not judged: no Hunspell dictionary of English, French, German, Italian, "
      "Spanish in "));
}

// A table of the columns given, without a header.
SourceTable TableOf(const std::vector<std::vector<std::string>>& columns) {
  SourceTable table;
  table.columns.resize(columns.size());
  for (std::size_t row = 0; row < columns.front().size(); ++row) {
    SourceRow source;
    source.line = static_cast<int>(row + 1);
    for (std::size_t column = 0; column < columns.size(); ++column)
      source.AddCell(column, columns[column][row]);
    table.rows.push_back(std::move(source));
  }
  return table;
}

ColumnWords::Leader LeaderOf(const SourceTable& table, std::size_t column,
                             LanguageSet among = kAllJudged) {
  return JudgeColumn(table, column, SampledRows(table), Judge(), kAllJudged).Lead(among);
}

struct FixtureColumn {
  const char* fixture;
  std::size_t column;
  const char* locale;
};

// The judgement of each column of the fixtures: a wrong language is a
// failure, and so is one not sure where the import would take it alone (an
// English column against the four others, a foreign one against the other
// list languages; English against the foreign side is judged with both
// columns, in ChooseSides).
TEST(WordJudge, JudgesTheFixturesColumns) {
  ASSERT_TRUE(Judge().Complete()) << Judge().MissingNote();
  const FixtureColumn cases[] = {
      {"word_meaning.csv", 0, "es"},  {"word_meaning.csv", 1, "en"},
      {"front_back.txt", 0, "fr"},    {"front_back.txt", 1, "en"},
      {"code_header.csv", 1, "de"},   {"code_header.csv", 2, "en"},
      {"no_header.csv", 0, "it"},     {"no_header.csv", 1, "en"},
      {"contradicting.csv", 0, "de"}, {"contradicting.csv", 1, "en"},
      {"native_column.csv", 1, "fr"}, {"native_column.csv", 2, "en"},
  };
  for (const FixtureColumn& c : cases) {
    SourceTable table = ReadImportSource(ReadBytes(FixturePath(c.fixture)));
    ColumnWords::Leader leader = LeaderOf(table, c.column);
    std::string what = std::string(c.fixture) + " column " + std::to_string(c.column + 1);
    ASSERT_LT(leader.language, kJudgedLocales.size()) << what;
    EXPECT_EQ(kJudgedLocales[leader.language], c.locale) << what;
    EXPECT_FALSE(leader.tied) << what;
    bool english = std::string_view(c.locale) == "en";
    EXPECT_TRUE(english ? leader.sure : LeaderOf(table, c.column, kAllJudged & ~kEnglish).sure)
        << what;
  }
}

// The Debian names of the dictionaries, in the order of kJudgedLocales.
constexpr const char* kDebianNames[] = {"en_US", "fr", "de_DE", "it_IT", "es_ES"};

// `count` words of a dictionary's own list, spread over it: words of
// letters alone, of four letters or more, that the dictionary itself knows
// as they stand (a stem may be known only with an affix).
std::vector<std::string> DictionaryWords(std::size_t language, std::size_t count) {
  std::string path;
  for (const std::string& folder : DictionaryFolders()) {
    std::string candidate = folder + "/" + kDebianNames[language] + ".dic";
    if (std::ifstream(candidate)) {
      path = candidate;
      break;
    }
  }
  std::vector<std::string> entries;
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);  // the number of entries
  while (std::getline(in, line)) {
    std::string word = line.substr(0, line.find_first_of("/\t "));
    bool letters = word.size() >= 4 && std::all_of(word.begin(), word.end(), [](char c) {
                     return std::isalpha(static_cast<unsigned char>(c)) != 0 ||
                            (static_cast<unsigned char>(c) & 0x80) != 0;
                   });
    if (letters) entries.push_back(word);
  }
  std::vector<std::string> words;
  for (std::size_t i = 0; i < entries.size() && words.size() < count; i += entries.size() / 400) {
    if (Judge().Knows(language, entries[i])) words.push_back(entries[i]);
  }
  return words;
}

// Lists made from the dictionaries themselves: each is judged its own
// language, surely, and as the sides of a table with the English list,
// both ways round, with the language named or not.
TEST(WordJudge, JudgesListsOfTheDictionariesWords) {
  ASSERT_TRUE(Judge().Complete()) << Judge().MissingNote();
  std::vector<std::string> english = DictionaryWords(kEnglishIndex, 40);
  ASSERT_EQ(english.size(), 40u);
  for (std::size_t language = 0; language < kJudgedLocales.size(); ++language) {
    std::vector<std::string> words = DictionaryWords(language, 40);
    std::string locale(kJudgedLocales[language]);
    ASSERT_EQ(words.size(), 40u) << locale;
    ColumnWords::Leader leader = LeaderOf(TableOf({words}), 0);
    EXPECT_EQ(leader.language, language) << locale;
    EXPECT_TRUE(leader.sure) << locale;
    if (language == kEnglishIndex) continue;
    const ListLanguage* list = LanguageByLocale(locale);
    for (bool englishFirst : {true, false}) {
      SourceTable table = englishFirst ? TableOf({english, words}) : TableOf({words, english});
      for (const ListLanguage* wanted : {static_cast<const ListLanguage*>(nullptr), list}) {
        SidesChoice choice = ChooseSides(table, {wanted, false, std::nullopt}, &Judge());
        std::string what =
            locale + (englishFirst ? " second" : " first") + (wanted != nullptr ? " named" : "");
        ASSERT_EQ(choice.refusal, "") << what;
        EXPECT_EQ(choice.sides.english, englishFirst ? 0u : 1u) << what;
        EXPECT_EQ(choice.sides.foreign, englishFirst ? 1u : 0u) << what;
        EXPECT_EQ(choice.sides.language, list) << what;
      }
    }
  }
}

struct JudgedSidesCase {
  const char* fixture;
  const char* wanted;  // --language, or nullptr
  std::size_t english;
  std::size_t foreign;
  const char* language;
  std::vector<std::string> notes;
};

// ChooseSides with the words, on the fixtures.
TEST(ChooseSides, TakesTheSidesTheWordsShow) {
  ASSERT_TRUE(Judge().Complete()) << Judge().MissingNote();
  const JudgedSidesCase cases[] = {
      {"word_meaning.csv",
       nullptr,
       1,
       0,
       "Spanish",
       {"column 2 \"Meaning\" read as English: 8 of 8 texts are English words",
        "column 1 \"Word\" read as Spanish: 8 of 8 texts are Spanish words"}},
      {"word_meaning.csv",
       "spanish",
       1,
       0,
       "Spanish",
       {"column 2 \"Meaning\" read as English: 8 of 8 texts are English words"}},
      {"front_back.txt",
       nullptr,
       1,
       0,
       "French",
       {"column 2 \"Back\" read as English: 8 of 8 texts are English words",
        "column 1 \"Front\" read as French: 8 of 8 texts are French words"}},
      {"code_header.csv", nullptr, 2, 1, "German", {}},
      {"no_header.csv",
       nullptr,
       1,
       0,
       "Italian",
       {"column 2 read as English: 8 of 8 texts are English words",
        "column 1 read as Italian: 8 of 8 texts are Italian words"}},
      {"contradicting.csv",
       nullptr,
       0,
       1,
       "German",
       {"column 1 \"English\" is named English, but its words are German: 8 of 8 texts are "
        "German words, 0 English; taken as named"}},
      {"native_column.csv", "french", 2, 1, "French", {}},
      {"native_column.csv",
       nullptr,
       2,
       1,
       "French",
       {"column 2 \"Native\" read as French: 8 of 8 texts are French words"}},
      // The fixtures of before, whose sides the names and order give.
      {"flash_cards.txt", nullptr, 3, 4, "French", {}},
      {"id_first.csv", nullptr, 1, 2, "German", {}},
      {"gender_first.csv", nullptr, 4, 2, "French", {}},
      {"semicolons.csv", nullptr, 0, 1, "Spanish", {}},
      {"deck_column.txt", "french", 0, 1, "French", {}},
  };
  for (const JudgedSidesCase& c : cases) {
    SourceTable table = ReadImportSource(ReadBytes(FixturePath(c.fixture)));
    SidesChoice choice = ChooseSides(
        table, {c.wanted ? LanguageByOption(c.wanted) : nullptr, false, std::nullopt}, &Judge());
    std::string what = std::string(c.fixture) + (c.wanted ? " " + std::string(c.wanted) : "");
    ASSERT_EQ(choice.refusal, "") << what;
    EXPECT_EQ(choice.sides.english, c.english) << what;
    EXPECT_EQ(choice.sides.foreign, c.foreign) << what;
    ASSERT_NE(choice.sides.language, nullptr) << what;
    EXPECT_EQ(choice.sides.language->name, c.language) << what;
    EXPECT_EQ(choice.notes, c.notes) << what;
  }
}

}  // namespace
}  // namespace vocamira
