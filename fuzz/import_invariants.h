#pragma once

// What every importer must give, whatever bytes it is handed: a refusal as a
// FormatError, or pairs whose texts a list file holds and gives back as they
// are, with a note for each change or pair left out.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "interchange/import_pairs.h"
#include "interchange/word_languages.h"
#include "listformat/vocabulary_file.h"

namespace vocamira::fuzzing {

inline void Check(bool condition) {
  if (!condition) std::abort();
}

inline void CheckText(const std::string& text) {
  Check(!text.empty() && text.size() <= kMaxTextLength);
  Check(text.front() != ' ' && text.front() != '"' && text.back() != ' ');
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    Check(byte >= 32 && byte != ',' && byte != 0x7F && byte != 0xFF);
  }
}

// Reads the table with `read`, makes its pairs both ways round, and checks
// them.
template <typename Read>
void CheckImport(const std::uint8_t* data, std::size_t size, Read read) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  SourceTable table;
  try {
    table = read(bytes);
  } catch (const FormatError& error) {
    Check(error.line >= 0);
    return;
  }
  // The words judged too, with the dictionaries loaded once for the run;
  // a refusal is of the file, never of the command line.
  static WordJudge judge;
  struct Asked {
    const ListLanguage* wanted;
    bool swap;
    WordJudge* words;
  };
  const ListLanguage* german = LanguageByOption("german");
  for (Asked asked :
       {Asked{german, false, nullptr}, Asked{german, true, nullptr}, Asked{german, false, &judge},
        Asked{nullptr, false, &judge}, Asked{nullptr, true, &judge}}) {
    SidesChoice choice = ChooseSides(table, {asked.wanted, asked.swap, std::nullopt}, asked.words);
    if (!choice.refusal.empty()) {
      Check(!choice.usage);
      continue;
    }
    if (asked.words == nullptr) Check(choice.notes.empty());
    const ImportSides& sides = choice.sides;
    Check(sides.english != sides.foreign);
    ImportedPairs imported = ImportPairs(table, sides);
    Check(imported.pairs.size() + imported.leftOut == table.rows.size());
    Check(imported.rows.size() == imported.pairs.size());
    std::string written;
    for (const WordPair& pair : imported.pairs) {
      CheckText(pair.english);
      CheckText(pair.foreign);
      written += PairRecord(pair.english, pair.foreign);
    }
    StringSource source(written);
    WordList list;
    ListReadResult result = ReadWordList(source, list, nullptr);
    std::size_t compared = std::min<std::size_t>(imported.pairs.size(), kListCapacity);
    Check(result ==
          (imported.pairs.size() > compared ? ListReadResult::TooMany : ListReadResult::Complete));
    for (std::size_t i = 0; i < compared; ++i) {
      Check(list[static_cast<int>(i)].english == imported.pairs[i].english);
      Check(list[static_cast<int>(i)].foreign == imported.pairs[i].foreign);
    }
  }
}

}  // namespace vocamira::fuzzing
