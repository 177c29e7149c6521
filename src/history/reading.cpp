#include "history/reading.h"

#include <algorithm>
#include <ctime>
#include <map>
#include <tuple>

#include "text/cp437.h"

namespace vocamira::history {
namespace {

std::string Text(sqlite3_stmt* statement, int column) {
  const unsigned char* text = sqlite3_column_text(statement, column);
  return text == nullptr ? "" : reinterpret_cast<const char*>(text);
}

// The list's name as first recorded: the trainer matches names without
// regard to case, so "FOOD.frn" and "food.frn" are one list.
class ListNames {
 public:
  const std::string& Spelling(const std::string& recorded) {
    return spellings_.try_emplace(FoldCase(Utf8ToCp437(recorded)), recorded).first->second;
  }

 private:
  std::map<std::string, std::string> spellings_;
};

}  // namespace

int ScorePercent(int right, int answers) {
  if (answers <= 0) return 0;
  int percent = right * 100 / answers;
  int rest = right * 100 % answers;
  if (2 * rest > answers || (2 * rest == answers && percent % 2 == 1)) ++percent;
  return percent;
}

std::int64_t LocalDay(std::int64_t seconds) {
  std::time_t when = static_cast<std::time_t>(seconds);
  std::tm local{};
  localtime_r(&when, &local);
  std::int64_t shifted = seconds + local.tm_gmtoff;
  return shifted >= 0 ? shifted / 86400 : (shifted - 86399) / 86400;
}

std::int64_t DueDay(const PairHistory& pair) {
  return LocalDay(pair.lastAnswered) + kBoxDays[static_cast<std::size_t>(pair.box - 1)];
}

FolderHistory ReadFolderHistory(Store& store, const std::string& folder) {
  FolderHistory history;
  Statement tests = store.Prepare(
      "SELECT t.list, t.language, t.review, min(a.answered), max(a.answered), count(*), "
      "sum(a.correct) FROM tests t JOIN answers a ON a.test = t.id WHERE t.folder = ? "
      "GROUP BY t.id ORDER BY min(a.answered), t.id");
  sqlite3_bind_text(tests.get(), 1, folder.c_str(), -1, SQLITE_TRANSIENT);
  ListNames names;
  while (store.Step(tests.get())) {
    sqlite3_stmt* row = tests.get();
    history.tests.push_back({.list = names.Spelling(Text(row, 0)),
                             .language = Text(row, 1),
                             .review = sqlite3_column_int(row, 2) != 0,
                             .first = sqlite3_column_int64(row, 3),
                             .last = sqlite3_column_int64(row, 4),
                             .answers = sqlite3_column_int(row, 5),
                             .right = sqlite3_column_int(row, 6)});
  }

  Statement answers = store.Prepare(
      "SELECT t.list, t.language, a.english, a.foreign_text, a.to_foreign, a.correct, "
      "a.answered FROM answers a JOIN tests t ON t.id = a.test WHERE t.folder = ? "
      "ORDER BY a.answered, a.id");
  sqlite3_bind_text(answers.get(), 1, folder.c_str(), -1, SQLITE_TRANSIENT);
  std::map<std::tuple<std::string, std::string, std::string>, std::size_t> index;
  while (store.Step(answers.get())) {
    sqlite3_stmt* row = answers.get();
    std::string list = names.Spelling(Text(row, 0));
    std::string english = Text(row, 2);
    std::string foreign = Text(row, 3);
    auto [found, added] = index.try_emplace({list, english, foreign}, history.pairs.size());
    if (added) {
      history.pairs.push_back(
          {.list = list, .language = Text(row, 1), .english = english, .foreign = foreign});
    }
    PairHistory& pair = history.pairs[found->second];
    std::size_t way = sqlite3_column_int(row, 4) != 0 ? kToForeign : kToEnglish;
    bool right = sqlite3_column_int(row, 5) != 0;
    std::int64_t when = sqlite3_column_int64(row, 6);
    ++pair.asked[way];
    pair.lastAnswered = when;
    if (right) {
      pair.box = std::min(pair.box + 1, static_cast<int>(kBoxDays.size()));
    } else {
      ++pair.missed[way];
      pair.lastMissed = when;
      pair.box = 1;
    }
  }
  return history;
}

}  // namespace vocamira::history
