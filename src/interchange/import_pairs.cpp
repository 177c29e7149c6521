#include "interchange/import_pairs.h"

#include <algorithm>
#include <array>
#include <optional>

#include "interchange/html_text.h"
#include "interchange/judged_sides.h"
#include "interchange/text_conversion.h"
#include "interchange/unicode_text.h"
#include "interchange/word_languages.h"
#include "listformat/vocabulary_file.h"
#include "text/cp437.h"

namespace vocamira {
namespace {

std::string Quoted(const std::string& text) {
  return "\"" + text + "\"";
}

// No text of kMaxTextLength characters takes more bytes than this (four
// to a character); a longer field is refused before it is converted, which
// would cost memory and time by its size.
constexpr std::size_t kMaxFieldBytes = 4 * kMaxTextLength;

std::string_view LanguageNameOf(std::string_view locale) {
  if (locale == kEnglishLocale) return kEnglishName;
  const ListLanguage* language = LanguageByLocale(locale);
  return language != nullptr ? language->name : std::string_view();
}

std::optional<std::size_t> FirstColumn(const SourceTable& table, auto matches) {
  for (std::size_t i = 0; i < table.columns.size(); ++i) {
    if (matches(i, table.columns[i])) return i;
  }
  return std::nullopt;
}

bool AllDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

bool HasIds(const SourceTable& table) {
  return std::any_of(table.columns.begin(), table.columns.end(),
                     [](const SourceColumn& column) { return !column.id.empty(); });
}

// A column of --columns: by number (an id where the document has ids), by
// name, or by a language name its locale has.
std::optional<std::size_t> FindColumn(const SourceTable& table, const std::string& given) {
  if (AllDigits(given)) {
    if (HasIds(table))
      return FirstColumn(table, [&](std::size_t, const SourceColumn& c) { return c.id == given; });
    std::size_t number = given.size() > 6 ? 0 : std::stoul(given);
    if (number >= 1 && number <= std::max<std::size_t>(table.columns.size(), 2)) return number - 1;
    return std::nullopt;
  }
  std::string folded = FoldedName(given);
  auto named = FirstColumn(table, [&](std::size_t, const SourceColumn& c) {
    return !folded.empty() && FoldedName(c.label) == folded;
  });
  if (named) return named;
  std::string_view locale = LocaleOfName(given);
  if (locale.empty()) return std::nullopt;
  return FirstColumn(table, [&](std::size_t, const SourceColumn& c) { return c.locale == locale; });
}

SidesChoice Refused(std::string message, bool usage) {
  SidesChoice choice;
  choice.refusal = std::move(message);
  choice.usage = usage;
  return choice;
}

SidesChoice ChosenColumns(const SourceTable& table, const SidesRequest& request) {
  const auto& [englishGiven, foreignGiven] = *request.columns;
  auto english = FindColumn(table, englishGiven);
  auto foreign = FindColumn(table, foreignGiven);
  for (const auto& [found, given] : {std::pair{english, englishGiven}, {foreign, foreignGiven}}) {
    if (!found)
      return Refused("--columns: no column \"" + given + "\" (" + ColumnsFound(table) + ")", true);
  }
  if (*english == *foreign) return Refused("--columns names the same column twice", true);
  SidesChoice choice;
  choice.sides = {*english, *foreign, request.wanted};
  if (choice.sides.language == nullptr && *foreign < table.columns.size())
    choice.sides.language = LanguageByLocale(table.columns[*foreign].locale);
  return choice;
}

// Columns of texts in the order they are taken: those named as texts, then
// the unnamed ones.
std::vector<std::size_t> TextColumns(const SourceTable& table) {
  std::vector<std::size_t> columns;
  for (ColumnRole role : {ColumnRole::Text, ColumnRole::Unnamed}) {
    for (std::size_t i = 0; i < table.columns.size(); ++i) {
      if (table.columns[i].role == role && table.columns[i].locale.empty()) columns.push_back(i);
    }
  }
  return columns;
}

// No more columns than this, of those that hold words, are judged: a
// table's sides are among its first columns of texts.
constexpr std::size_t kJudgedColumns = 8;

// The judge of the words, when it has its dictionaries; the first time it
// lacks one, a note says so, once.
class Words {
 public:
  Words(WordJudge* judge, std::vector<std::string>& notes) : judge_(judge), notes_(notes) {}
  WordJudge* Get() {
    if (judge_ == nullptr) return nullptr;
    if (!judge_->Complete()) {
      if (!told_) notes_.push_back(judge_->MissingNote());
      told_ = true;
      return nullptr;
    }
    return judge_;
  }

 private:
  WordJudge* judge_;
  std::vector<std::string>& notes_;
  bool told_ = false;
};

// The list languages among kJudgedLocales.
constexpr LanguageSet kListJudged = kAllJudged & ~LanguageBit(kEnglishIndex);

std::size_t IndexOf(const ListLanguage* language) {
  return language != nullptr ? JudgedIndex(language->locale) : kJudgedLocales.size();
}

const ListLanguage* ListLanguageOf(std::size_t index) {
  return index < kJudgedLocales.size() ? LanguageByLocale(kJudgedLocales[index]) : nullptr;
}

// "37 of 40 texts are English words".
std::string Figures(const ColumnWords& words, std::size_t language) {
  return std::to_string(words.Known(language)) + " of " + std::to_string(words.Texts()) +
         " texts are " + JudgedName(language) + " words";
}

std::string ReadAs(const SourceTable& table, const ColumnWords& words, std::size_t language) {
  return ColumnShown(table, words.column) + " read as " + JudgedName(language) + ": " +
         Figures(words, language);
}

// Whether a sampled text of the column holds words (no dictionary needed).
bool HoldsWords(const SourceTable& table, std::size_t column) {
  for (std::size_t index : SampledRows(table)) {
    const std::string* cell = table.rows[index].Cell(column);
    if (cell != nullptr && !WordsOf(*cell).empty()) return true;
  }
  return false;
}

// The language of the foreign column when nothing names it: the list
// language its words surely are, told in a note; else a refusal that names
// the likeliest one.
void JudgeLanguage(const SourceTable& table, WordJudge& judge, SidesChoice& choice) {
  ColumnWords words =
      JudgeColumn(table, choice.sides.foreign, SampledRows(table), judge, kAllJudged);
  ColumnWords::Leader all = words.Lead(kAllJudged);
  ColumnWords::Leader list = words.Lead(kListJudged);
  std::string shown = ColumnShown(table, choice.sides.foreign);
  if (all.language == kEnglishIndex && all.sure) {
    choice.refusal = shown + " is the foreign side, but its words are English (" +
                     Figures(words, kEnglishIndex) + "); --columns E,F chooses the English and " +
                     "the foreign column, --language names the language";
    return;
  }
  if (list.sure) {
    choice.sides.language = ListLanguageOf(list.language);
    choice.notes.push_back(ReadAs(table, words, list.language));
    return;
  }
  std::string likeliest;
  if (list.language < kJudgedLocales.size() && !list.tied) {
    likeliest = ": the likeliest is " + JudgedName(list.language) + " (" +
                Figures(words, list.language) + "), which --language " +
                std::string(ListLanguageOf(list.language)->option) + " takes";
  }
  choice.refusal = "the words do not tell the language of " + shown +
                   (words.Texts() < kMinimumSure ? " from so few texts" : " surely") + likeliest +
                   "; --language " + std::string(LanguageOptions()) + " names it";
}

// A column named English whose words are plainly less English than the
// foreign side's: told, with the figures, and taken as named. English
// alone is looked up first; the other dictionaries only then, to say what
// the words are.
void CheckNamedEnglish(const SourceTable& table, WordJudge& judge, SidesChoice& choice) {
  const ImportSides& sides = choice.sides;
  std::vector<std::size_t> sampled = SampledRows(table);
  LanguageSet english = LanguageBit(kEnglishIndex);
  ColumnWords named = JudgeColumn(table, sides.english, sampled, judge, english);
  ColumnWords other = JudgeColumn(table, sides.foreign, sampled, judge, english);
  std::size_t namedOnly = 0;
  std::size_t otherOnly = 0;
  for (std::size_t i = 0; i < sampled.size(); ++i) {
    bool a = (named.rows[i].known & english) != 0;
    bool b = (other.rows[i].known & english) != 0;
    if (!named.rows[i].words || !other.rows[i].words || a == b) continue;
    ++(a ? namedOnly : otherOnly);
  }
  if (!SureCount(otherOnly, namedOnly)) return;
  named = JudgeColumn(table, sides.english, sampled, judge, kAllJudged);
  ColumnWords::Leader lead = named.Lead(kAllJudged);
  std::string shown = ColumnShown(table, sides.english);
  if (lead.language != kEnglishIndex && lead.sure) {
    choice.notes.push_back(shown + " is named English, but its words are " +
                           JudgedName(lead.language) + ": " + Figures(named, lead.language) + ", " +
                           std::to_string(named.Known(kEnglishIndex)) + " English; taken as named");
  } else {
    choice.notes.push_back(shown + " is named English, but " + ColumnShown(table, sides.foreign) +
                           " holds more English words: " + std::to_string(otherOnly) +
                           " texts of its rows are English words " +
                           "where this column's are not, against " + std::to_string(namedOnly) +
                           "; taken as named");
  }
}

// The first column of texts (named as texts or not named) whose words are
// surely English, for a table whose names give no English column.
std::optional<std::size_t> EnglishByWords(const SourceTable& table, WordJudge& judge,
                                          SidesChoice& choice) {
  std::vector<std::size_t> sampled = SampledRows(table);
  std::size_t judged = 0;
  for (std::size_t column : TextColumns(table)) {
    ColumnWords words = JudgeColumn(table, column, sampled, judge, kAllJudged);
    if (words.Texts() == 0) continue;
    if (++judged > kJudgedColumns) break;
    ColumnWords::Leader lead = words.Lead(kAllJudged);
    if (lead.language == kEnglishIndex && lead.sure) {
      choice.notes.push_back(ReadAs(table, words, kEnglishIndex));
      return column;
    }
  }
  return std::nullopt;
}

SidesChoice ByLanguageNames(const SourceTable& table, const SidesRequest& request, Words& words) {
  SidesChoice choice;
  auto english = FirstColumn(
      table, [](std::size_t, const SourceColumn& c) { return c.locale == kEnglishLocale; });
  bool englishNamed = english.has_value();
  if (!english) {
    if (WordJudge* judge = words.Get()) english = EnglishByWords(table, *judge, choice);
  }
  if (!english) {
    // A column of texts whose name says no language may be the English one.
    bool unnamedTexts = !TextColumns(table).empty();
    return Refused("no column is English (" + ColumnsFound(table) + ")" +
                       (unnamedTexts ? "; --columns E,F chooses the English and the foreign "
                                       "column if one of the others is English"
                                     : ""),
                   false);
  }
  auto other = [&](auto matches) {
    return FirstColumn(
        table, [&](std::size_t i, const SourceColumn& c) { return i != *english && matches(c); });
  };
  choice.sides.english = *english;
  choice.sides.language = request.wanted;
  std::optional<std::size_t> foreign;
  if (request.wanted != nullptr) {
    foreign = other([&](const SourceColumn& c) { return c.locale == request.wanted->locale; });
    bool otherLanguage = other([](const SourceColumn& c) {
                           return LanguageByLocale(c.locale) != nullptr;
                         }).has_value();
    if (!foreign && otherLanguage)
      return Refused(
          "no " + std::string(request.wanted->name) + " column (" + ColumnsFound(table) + ")",
          false);
  } else {
    foreign = other([](const SourceColumn& c) { return LanguageByLocale(c.locale) != nullptr; });
    if (foreign) choice.sides.language = LanguageByLocale(table.columns[*foreign].locale);
  }
  if (!foreign) foreign = other([](const SourceColumn& c) { return c.role == ColumnRole::Text; });
  // A column the names do not know ("Native") whose texts hold words.
  for (std::size_t i = 0; i < table.columns.size() && !foreign; ++i) {
    const SourceColumn& c = table.columns[i];
    if (i != *english && c.role == ColumnRole::Unnamed && c.locale.empty() && HoldsWords(table, i))
      foreign = i;
  }
  if (!foreign)
    return Refused("no column of texts beside the English one (" + ColumnsFound(table) +
                       "); --columns E,F chooses the English and the foreign column",
                   false);
  choice.sides.foreign = *foreign;
  if (request.swap) return choice;
  if (choice.sides.language == nullptr) {
    if (WordJudge* judge = words.Get()) JudgeLanguage(table, *judge, choice);
  } else if (englishNamed && !table.columns[*foreign].locale.empty()) {
    if (WordJudge* judge = words.Get()) CheckNamedEnglish(table, *judge, choice);
  }
  return choice;
}

// The sides of a table whose names give no language, by the words of its
// columns of texts (`texts`, in the order they are taken without words);
// `fallback` is that order's choice.
class SidesByWords {
 public:
  SidesByWords(const SourceTable& table, const std::vector<std::size_t>& texts,
               const ListLanguage* wanted, WordJudge& judge, const ImportSides& fallback)
      : table_(table), wanted_(wanted), fallback_(fallback) {
    std::vector<std::size_t> sampled = SampledRows(table);
    rows_ = table.rows.size();
    for (std::size_t column : texts) {
      if (columns_.size() == kJudgedColumns) break;
      ColumnWords words = JudgeColumn(table, column, sampled, judge, kAllJudged);
      if (words.Texts() > 0) columns_.push_back(std::move(words));
    }
  }

  SidesChoice Choose() {
    SidesChoice choice;
    choice.sides = fallback_;
    if (columns_.size() < 2) return NoJudgement(choice, "no two columns hold words to judge");
    // The English column: the one whose words are most English against the
    // language of the list.
    const ColumnWords* english = nullptr;
    long best = 0;
    for (const ColumnWords& words : columns_) {
      std::size_t language = ForeignOf(words);
      long lead = static_cast<long>(words.Only(kEnglishIndex, language)) -
                  static_cast<long>(words.Only(language, kEnglishIndex));
      if (english == nullptr || lead > best) {
        english = &words;
        best = lead;
      }
    }
    if (best <= 0) return NoJudgement(choice, "no column's words are more English than not");
    // The foreign column: the first other whose words are more foreign than
    // English.
    const ColumnWords* foreign = nullptr;
    for (const ColumnWords& words : columns_) {
      if (&words == english) continue;
      std::size_t language = ForeignOf(words);
      if (words.Only(language, kEnglishIndex) > words.Only(kEnglishIndex, language)) {
        foreign = &words;
        break;
      }
    }
    if (foreign == nullptr) {
      for (const ColumnWords& words : columns_) {
        std::size_t language = ForeignOf(words);
        if (&words != english &&
            SureCount(words.Only(kEnglishIndex, language), words.Only(language, kEnglishIndex)))
          return BothEnglish(*english);
      }
      return NoJudgement(choice, "no column's words are more foreign than English");
    }
    std::size_t language = ForeignOf(*foreign);
    std::size_t wins =
        english->Only(kEnglishIndex, language) + foreign->Only(language, kEnglishIndex);
    std::size_t loses =
        english->Only(language, kEnglishIndex) + foreign->Only(kEnglishIndex, language);
    bool languageSure = wanted_ != nullptr || foreign->Lead(kListJudged).sure;
    if (SureCount(wins, loses) && languageSure) {
      // Sides the order gives and a language the command line names were
      // not changed by the words: nothing to tell.
      bool asBefore = english->column == fallback_.english && foreign->column == fallback_.foreign;
      choice.sides = {english->column, foreign->column, ListLanguageOf(language)};
      if (!asBefore || wanted_ == nullptr)
        choice.notes.push_back(ReadAs(table_, *english, kEnglishIndex));
      if (wanted_ == nullptr) choice.notes.push_back(ReadAs(table_, *foreign, language));
      return choice;
    }
    if (wanted_ != nullptr && !LeansAgainstFallback()) return choice;
    return Unsure(*english, *foreign, language, languageSure);
  }

 private:
  // The language a column of the foreign side would be in: the wanted one,
  // else the list language most of its texts are words of.
  std::size_t ForeignOf(const ColumnWords& words) const {
    if (wanted_ != nullptr) return IndexOf(wanted_);
    std::size_t lead = words.Lead(kListJudged).language;
    return lead < kJudgedLocales.size() ? lead : JudgedIndex("fr");
  }

  const ColumnWords* Judged(std::size_t column) const {
    for (const ColumnWords& words : columns_) {
      if (words.column == column) return &words;
    }
    return nullptr;
  }

  // The words say the fallback's sides are the wrong way round, or that
  // its foreign column is English.
  bool LeansAgainstFallback() const {
    std::size_t language = IndexOf(wanted_);
    const ColumnWords* english = Judged(fallback_.english);
    const ColumnWords* foreign = Judged(fallback_.foreign);
    std::size_t wins = 0;
    std::size_t loses = 0;
    if (english != nullptr) {
      wins += english->Only(kEnglishIndex, language);
      loses += english->Only(language, kEnglishIndex);
    }
    if (foreign != nullptr) {
      wins += foreign->Only(language, kEnglishIndex);
      loses += foreign->Only(kEnglishIndex, language);
      if (SureCount(foreign->Only(kEnglishIndex, language), foreign->Only(language, kEnglishIndex)))
        return true;
    }
    return loses > wins;
  }

  // Where the words tell nothing: the fallback when the language is given,
  // as before; else a refusal.
  SidesChoice NoJudgement(SidesChoice& choice, const std::string& why) const {
    if (wanted_ != nullptr) return choice;
    std::string columns = table_.header ? " (" + ColumnsFound(table_) + ")" : "";
    return Refused("the words do not tell the sides or the language: " + why + columns +
                       "; --language " + std::string(LanguageOptions()) +
                       " names the language (and --swap when the English texts are not the " +
                       "first, or --columns E,F)",
                   false);
  }

  std::string Described(const ColumnWords& words, std::size_t language) const {
    std::string described =
        ColumnShown(table_, words.column) + ": " + Figures(words, kEnglishIndex);
    if (language != kEnglishIndex)
      described += ", " + std::to_string(words.Known(language)) + " " + JudgedName(language);
    return described;
  }

  SidesChoice BothEnglish(const ColumnWords& english) const {
    std::string described;
    for (const ColumnWords& words : columns_) {
      described += (described.empty() ? "" : "; ") + Described(words, ForeignOf(words));
    }
    std::string language = wanted_ != nullptr ? std::string(wanted_->name) : "foreign";
    return Refused("the words show no column of " + language + " texts beside " +
                       ColumnShown(table_, english.column) + ", which is English (" + described +
                       "); --columns E,F chooses the English and the foreign column",
                   false);
  }

  SidesChoice Unsure(const ColumnWords& english, const ColumnWords& foreign, std::size_t language,
                     bool languageSure) const {
    std::string options;
    if (english.column == fallback_.english && foreign.column == fallback_.foreign) {
      // The sides as they stand.
    } else if (english.column == fallback_.foreign && foreign.column == fallback_.english) {
      options = "--swap";
    } else {
      options = "--columns " + std::to_string(english.column + 1) + "," +
                std::to_string(foreign.column + 1);
    }
    if (wanted_ == nullptr) {
      ColumnWords::Leader lead = foreign.Lead(kListJudged);
      std::string option =
          "--language " + (lead.tied ? std::string(LanguageOptions())
                                     : std::string(ListLanguageOf(language)->option));
      options = options.empty() ? option : option + " " + options;
    }
    std::string reason =
        rows_ < kMinimumSure
            ? std::to_string(rows_) + (rows_ == 1 ? " row is" : " rows are") + " too few to be sure"
        : languageSure ? std::string("the figures are too close to be sure")
                       : "the figures do not tell " + JudgedName(language) +
                             " surely from the other languages";
    return Refused("the words lean to " + ColumnShown(table_, english.column) + " as English (" +
                       Figures(english, kEnglishIndex) + ") and " +
                       ColumnShown(table_, foreign.column) + " as " + JudgedName(language) + " (" +
                       Figures(foreign, language) + "), but " + reason + "; " + options +
                       " takes that reading",
                   false);
  }

  const SourceTable& table_;
  const ListLanguage* wanted_;
  ImportSides fallback_;
  std::size_t rows_ = 0;
  std::vector<ColumnWords> columns_;
};

struct Side {
  std::string_view name;  // "English", "French", ...
  std::size_t column;
};

// One side of a row; the reason when it cannot be written.
struct SideResult {
  ImportedText text;
  std::optional<std::string> refusal;
};

const std::string* EntityIn(const SourceRow& row, std::size_t column) {
  for (const auto& [number, entity] : row.entities) {
    if (number == column) return &entity;
  }
  return nullptr;
}

SideResult ImportSide(const SourceRow& row, const Side& side, bool html) {
  SideResult result;
  const std::string* cell = row.Cell(side.column);
  std::string name(side.name);
  if (cell == nullptr) {
    result.refusal = "there is no " + name + " text";
    return result;
  }
  if (cell->size() > kMaxFieldBytes) {
    result.refusal =
        "the " + name + " text is longer than " + std::to_string(kMaxTextLength) + " characters";
    return result;
  }
  if (const std::string* entity = EntityIn(row, side.column)) {
    result.refusal =
        "the " + name + " text holds the entity reference " + *entity + ", which is not expanded";
    return result;
  }
  result.text = ImportText(html ? HtmlToText(*cell) : *cell);
  const ImportedText& text = result.text;
  if (text.invalid) {
    result.refusal = "the " + name + " text is not valid UTF-8";
  } else if (text.unwritable) {
    std::u32string ch(1, *text.unwritable);
    result.refusal = Quoted(text.before) + ": " + Quoted(Utf8FromCodePoints(ch)) + " (" +
                     CodePointName(*text.unwritable) + ") is not in code page 437";
  } else if (text.cp437.empty()) {
    result.refusal = "the " + name + " side is empty";
  } else if (text.cp437.size() > kMaxTextLength) {
    result.refusal =
        "the " + name + " text is longer than " + std::to_string(kMaxTextLength) + " characters";
  }
  return result;
}

// The first markup in the sides of a table that does not say whether its
// texts are HTML: the row it is on, and the markup as a note shows it.
struct MarkupFound {
  std::size_t row;
  std::string markup;
};

std::optional<MarkupFound> FindMarkup(const SourceTable& table, const std::array<Side, 2>& sides) {
  if (!table.htmlUnsaid) return std::nullopt;
  for (std::size_t index = 0; index < table.rows.size(); ++index) {
    for (const Side& side : sides) {
      const std::string* cell = table.rows[index].Cell(side.column);
      if (cell == nullptr || cell->size() > kMaxFieldBytes) continue;
      if (auto markup = FirstMarkup(*cell)) return MarkupFound{index, std::move(*markup)};
    }
  }
  return std::nullopt;
}

// A field as a note shows it: on one line, trimmed, its first characters.
std::string ShownField(std::string_view text) {
  constexpr std::size_t kShownCharacters = 30;
  constexpr std::size_t kShownBytes = 4 * kShownCharacters;
  std::string_view head = text.substr(0, kShownBytes);
  // Cut where a character begins, so that the head stays UTF-8.
  while (head.size() < text.size() && !head.empty() &&
         (static_cast<unsigned char>(text[head.size()]) & 0xC0) == 0x80)
    head.remove_suffix(1);
  std::u32string characters = NormalisedCodePoints(head).value_or(std::u32string());
  bool cut = head.size() < text.size();
  while (!characters.empty() && IsUnicodeSpace(characters.front())) characters.erase(0, 1);
  if (characters.size() > kShownCharacters) {
    characters.resize(kShownCharacters);
    cut = true;
  }
  while (!characters.empty() && IsUnicodeSpace(characters.back())) characters.pop_back();
  return ShownText(characters) + (cut ? "..." : "");
}

// The fields of a row beyond the columns the header names, which no side
// takes: each told, as it is left out.
std::size_t TellFieldsBeyondNames(const SourceTable& table, const SourceRow& row,
                                  const std::array<Side, 2>& sides,
                                  std::vector<ImportNote>& notes) {
  std::size_t leftOut = 0;
  if (table.namedColumns == 0) return leftOut;
  for (const auto& cell : row.cells) {
    std::size_t column = cell.first;
    bool named = column < table.namedColumns || (column < table.columns.size() &&
                                                 table.columns[column].role != ColumnRole::Unnamed);
    bool side = column == sides[0].column || column == sides[1].column;
    if (named || side || cell.second.find_first_not_of(" \t\r\n") == std::string::npos) continue;
    notes.push_back({row.line,
                     "field " + std::to_string(column + 1) + " (" +
                         Quoted(ShownField(cell.second)) + ") is beyond the " +
                         std::to_string(table.namedColumns) + " columns the header names: left out",
                     true});
    ++leftOut;
  }
  return leftOut;
}

// Neither side has a text: the row is no pair at all.
bool WithoutText(const SourceRow& row, const std::array<Side, 2>& sides) {
  return std::all_of(sides.begin(), sides.end(), [&row](const Side& side) {
    const std::string* cell = row.Cell(side.column);
    return cell == nullptr || cell->find_first_not_of(" \t\r\n") == std::string::npos;
  });
}

}  // namespace

SidesChoice ChooseSides(const SourceTable& table, const SidesRequest& request, WordJudge* judge) {
  std::vector<std::string> notes;
  Words words(judge, notes);
  SidesChoice choice;
  bool languageNamed = std::any_of(table.columns.begin(), table.columns.end(),
                                   [](const SourceColumn& c) { return !c.locale.empty(); });
  if (request.columns) {
    choice = ChosenColumns(table, request);
  } else if (languageNamed) {
    choice = ByLanguageNames(table, request, words);
  } else {
    std::vector<std::size_t> texts = TextColumns(table);
    choice.sides.english = texts.empty() ? 0 : texts[0];
    choice.sides.foreign = texts.size() > 1 ? texts[1] : (choice.sides.english == 0 ? 1 : 0);
    choice.sides.language = request.wanted;
    if (!request.swap && texts.size() > 1) {
      if (WordJudge* judged = words.Get())
        choice = SidesByWords(table, texts, request.wanted, *judged, choice.sides).Choose();
    }
  }
  if (choice.refusal.empty() && request.swap && !request.columns)
    std::swap(choice.sides.english, choice.sides.foreign);
  // Under --swap and --columns the words give only a language that
  // nothing names.
  if (choice.refusal.empty() && choice.sides.language == nullptr &&
      (request.swap || request.columns) && choice.sides.foreign < table.columns.size()) {
    if (WordJudge* judged = words.Get()) JudgeLanguage(table, *judged, choice);
  }
  notes.insert(notes.end(), choice.notes.begin(), choice.notes.end());
  choice.notes = std::move(notes);
  return choice;
}

std::string ColumnsFound(const SourceTable& table) {
  std::string found;
  for (std::size_t i = 0; i < table.columns.size(); ++i) {
    const SourceColumn& column = table.columns[i];
    found += (i == 0 ? "" : ", ") + std::to_string(i + 1) + " " + Quoted(column.label);
    std::string_view language = LanguageNameOf(column.locale);
    if (!language.empty()) found += " " + std::string(language);
  }
  return "columns: " + (found.empty() ? std::string("none") : found);
}

ImportedPairs ImportPairs(const SourceTable& table, const ImportSides& sides) {
  ImportedPairs result;
  std::string_view languageName = sides.language != nullptr ? sides.language->name : "foreign";
  const std::array<Side, 2> rowSides = {
      {{kEnglishName, sides.english}, {languageName, sides.foreign}}};
  std::optional<MarkupFound> markup = FindMarkup(table, rowSides);
  bool html = table.html || markup.has_value();
  for (std::size_t index = 0; index < table.rows.size(); ++index) {
    const SourceRow& row = table.rows[index];
    if (markup && markup->row == index)
      result.notes.push_back(
          {row.line, "the texts hold HTML markup (" + Quoted(markup->markup) +
                         "): read as HTML (a line \"#html:false\" at the top keeps them "
                         "as they are)"});
    if (WithoutText(row, rowSides)) {
      result.notes.push_back({row.line, "entry without any text, left out", true});
      ++result.leftOut;
      continue;
    }
    std::array<SideResult, 2> texts;
    std::optional<std::string> refusal;
    for (std::size_t i = 0; i < texts.size(); ++i) {
      texts[i] = ImportSide(row, rowSides[i], html);
      if (!refusal) refusal = texts[i].refusal;
    }
    if (refusal) {
      result.notes.push_back({row.line, "pair skipped: " + *refusal, true});
      ++result.leftOut;
      continue;
    }
    for (const SideResult& side : texts) {
      if (side.text.changed)
        result.notes.push_back({row.line, Quoted(side.text.before) + " written as " +
                                              Quoted(Cp437ToUtf8(side.text.cp437))});
    }
    result.fieldsLeftOut += TellFieldsBeyondNames(table, row, rowSides, result.notes);
    result.pairs.push_back({std::move(texts[0].text.cp437), std::move(texts[1].text.cp437)});
    result.rows.push_back(index);
  }
  return result;
}

}  // namespace vocamira
