#include "history/summary_replay.h"

#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "history/summaries.h"
#include "history/summary_columns.h"

namespace vocamira::history {
namespace {

struct ListEntry {
  std::string folder;
  std::string folded;
  std::string name;  // as first recorded
  std::string language;
  ListTally tally;
};

struct TestEntry {
  std::int64_t list = 0;
  TestTally tally;
};

struct PairEntry {
  std::int64_t list = 0;
  std::string english;
  std::string foreign;
  PairTally tally;
};

// Everything the answers come to, as the rows will hold it. List ids are
// given in the order the lists were first answered, from 1.
class Replay {
 public:
  void Take(sqlite3_stmt* row) {
    AnswerFacts answer{.answered = sqlite3_column_int64(row, 1),
                       .multipleChoice = sqlite3_column_int(row, 2) != 0,
                       .exactChecking = sqlite3_column_int(row, 3) != 0,
                       .toForeign = sqlite3_column_int(row, 4) != 0,
                       .english = ColumnText(row, 5),
                       .foreign = ColumnText(row, 6),
                       .given = {},
                       .right = sqlite3_column_int(row, 7) != 0};
    std::string folder = ColumnText(row, 8);
    std::int64_t list = ListOf(folder, ColumnText(row, 9), ColumnText(row, 10));
    ListTally& listTally = lists_[static_cast<std::size_t>(list - 1)].tally;
    auto [test, newTest] = tests_.try_emplace(sqlite3_column_int64(row, 0), TestEntry{list, {}});
    if (newTest) ++(sqlite3_column_int(row, 11) != 0 ? listTally.reviews : listTally.tests);
    listTally.first =
        listTally.first == 0 ? answer.answered : std::min(listTally.first, answer.answered);
    listTally.last = std::max(listTally.last, answer.answered);
    test->second.tally.Add(answer);
    bool due = Tally(PairOf(list, answer).ways[WayOf(answer.toForeign)], answer);
    std::int64_t day = LocalDay(answer.answered);
    listDays_[{list, day}].Add(answer, due);
    folderDays_[{folder, day}].Add(answer, due);
  }

  void Write(Store& store) const {
    WriteLists(store);
    WriteTests(store);
    WritePairs(store);
    WriteDays(store);
  }

 private:
  std::int64_t ListOf(const std::string& folder, const std::string& name,
                      const std::string& language) {
    std::string folded = FoldedListName(name);
    auto [found, added] = listIds_.try_emplace({folder, folded}, lists_.size() + 1);
    if (added) lists_.push_back({folder, folded, name, language, {}});
    return static_cast<std::int64_t>(found->second);
  }

  PairTally& PairOf(std::int64_t list, const AnswerFacts& answer) {
    std::string key = std::to_string(list);
    key.append(1, '\0').append(answer.english).append(1, '\0').append(answer.foreign);
    auto [found, added] = pairIds_.try_emplace(std::move(key), pairs_.size());
    if (added) pairs_.push_back({list, answer.english, answer.foreign, {}});
    return pairs_[found->second].tally;
  }

  void WriteLists(Store& store) const {
    Statement insert = store.Prepare(
        "INSERT INTO lists(id, folder, folded, name, language, tests, reviews, first_answer, "
        "last_answer) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (std::size_t i = 0; i < lists_.size(); ++i) {
      const ListEntry& list = lists_[i];
      sqlite3_stmt* row = insert.get();
      sqlite3_bind_int64(row, 1, static_cast<std::int64_t>(i + 1));
      BindText(row, 2, list.folder);
      BindText(row, 3, list.folded);
      BindText(row, 4, list.name);
      BindText(row, 5, list.language);
      sqlite3_bind_int(row, 6, list.tally.tests);
      sqlite3_bind_int(row, 7, list.tally.reviews);
      sqlite3_bind_int64(row, 8, list.tally.first);
      sqlite3_bind_int64(row, 9, list.tally.last);
      store.Step(row);
      sqlite3_reset(row);
    }
  }

  void WriteTests(Store& store) const {
    Statement update = store.Prepare(
        "UPDATE tests SET list_id = ?1, score = ?2, first_answer = ?3, last_answer = ?4, "
        "answers = ?5, right_answers = ?6, multiple_choice = ?7, typed_exact = ?8, "
        "to_foreign = ?9 WHERE id = ?10");
    for (const auto& [id, test] : tests_) {
      sqlite3_stmt* row = update.get();
      sqlite3_bind_int64(row, 1, test.list);
      sqlite3_bind_int(row, 2, ScorePercent(test.tally.right, test.tally.answers));
      BindTestTally(row, 3, test.tally);
      sqlite3_bind_int64(row, 10, id);
      store.Step(row);
      sqlite3_reset(row);
    }
  }

  void WritePairs(Store& store) const {
    std::string sql = "INSERT INTO pairs(list_id, english, foreign_text, " +
                      WayColumnNames(kToForeign) + ", " + WayColumnNames(kToEnglish) +
                      ") VALUES(?, ?, ?";
    for (int i = 0; i < 2 * kWayColumns; ++i) sql += ", ?";
    Statement insert = store.Prepare((sql + ")").c_str());
    for (const PairEntry& pair : pairs_) {
      sqlite3_stmt* row = insert.get();
      sqlite3_bind_int64(row, 1, pair.list);
      BindText(row, 2, pair.english);
      BindText(row, 3, pair.foreign);
      BindWay(row, 4, pair.tally.ways[kToForeign]);
      BindWay(row, 4 + kWayColumns, pair.tally.ways[kToEnglish]);
      store.Step(row);
      sqlite3_reset(row);
    }
  }

  void WriteDays(Store& store) const {
    Statement listDay = store.Prepare((std::string("INSERT INTO list_days(list_id, day, ") +
                                       kDayTallyColumns + ") VALUES(?, ?, ?, ?, ?, ?)")
                                          .c_str());
    for (const auto& [key, tally] : listDays_) {
      sqlite3_bind_int64(listDay.get(), 1, key.first);
      sqlite3_bind_int64(listDay.get(), 2, key.second);
      BindDayTally(listDay.get(), 3, tally);
      store.Step(listDay.get());
      sqlite3_reset(listDay.get());
    }
    Statement folderDay = store.Prepare((std::string("INSERT INTO folder_days(folder, day, ") +
                                         kDayTallyColumns + ") VALUES(?, ?, ?, ?, ?, ?)")
                                            .c_str());
    for (const auto& [key, tally] : folderDays_) {
      BindText(folderDay.get(), 1, key.first);
      sqlite3_bind_int64(folderDay.get(), 2, key.second);
      BindDayTally(folderDay.get(), 3, tally);
      store.Step(folderDay.get());
      sqlite3_reset(folderDay.get());
    }
  }

  std::map<std::pair<std::string, std::string>, std::size_t> listIds_;
  std::vector<ListEntry> lists_;
  std::map<std::int64_t, TestEntry> tests_;
  std::unordered_map<std::string, std::size_t> pairIds_;
  std::vector<PairEntry> pairs_;
  std::map<std::pair<std::int64_t, std::int64_t>, DayTally> listDays_;
  std::map<std::pair<std::string, std::int64_t>, DayTally> folderDays_;
};

}  // namespace

void ReplayAnswers(Store& store) {
  Replay replay;
  Statement answers = store.Prepare(
      "SELECT a.test, a.answered, a.multiple_choice, a.exact, a.to_foreign, a.english, "
      "a.foreign_text, a.correct, t.folder, t.list, t.language, t.review "
      "FROM answers a JOIN tests t ON t.id = a.test ORDER BY a.id");
  while (store.Step(answers.get())) replay.Take(answers.get());
  answers.reset();
  replay.Write(store);
}

}  // namespace vocamira::history
