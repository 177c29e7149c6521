#include "history/reading.h"

#include <algorithm>

#include "history/summary_columns.h"

namespace vocamira::history {
namespace {

constexpr const char* kTestColumns =
    "folder, list, language, review, practice, pairs, first_answer, last_answer, answers, "
    "right_answers, multiple_choice, typed_exact, to_foreign";

TestRecord ReadTest(sqlite3_stmt* row) {
  return {.folder = ColumnText(row, 0),
          .list = ColumnText(row, 1),
          .language = ColumnText(row, 2),
          .review = sqlite3_column_int(row, 3) != 0,
          .practice = sqlite3_column_int(row, 4) != 0,
          .pairs = sqlite3_column_int(row, 5),
          .tally = ReadTestTally(row, 6)};
}

// A test shows under the list's name as first recorded, whatever case it was
// typed in then.
void NameAfterList(std::vector<TestRecord>& tests, const ListHistory& list) {
  for (TestRecord& test : tests) test.list = list.name;
}

}  // namespace

int TestRecord::questions() const {
  if (review) return pairs;
  int ways = (tally.toForeign > 0 ? 1 : 0) + (tally.toForeign < tally.answers ? 1 : 0);
  return pairs * ways;
}

std::int64_t PairHistory::lastMissed() const {
  return std::max(way(kToForeign).lastMissed, way(kToEnglish).lastMissed);
}

std::vector<ListHistory> ReadLists(Store& store, const std::string& folder) {
  Statement query = store.Prepare(
      "SELECT id, name, language, tests, reviews, first_answer, last_answer, folded, "
      "(SELECT max(score) FROM tests WHERE list_id = lists.id AND review = 0) "
      "FROM lists WHERE folder = ? ORDER BY folded, name");
  BindText(query.get(), 1, folder);
  std::vector<ListHistory> lists;
  while (store.Step(query.get())) {
    sqlite3_stmt* row = query.get();
    lists.push_back({.id = sqlite3_column_int64(row, 0),
                     .folder = folder,
                     .name = ColumnText(row, 1),
                     .language = ColumnText(row, 2),
                     .tally = {.tests = sqlite3_column_int(row, 3),
                               .reviews = sqlite3_column_int(row, 4),
                               .first = sqlite3_column_int64(row, 5),
                               .last = sqlite3_column_int64(row, 6)},
                     .best = sqlite3_column_int(row, 8)});
  }
  return lists;
}

std::vector<ListHistory> NamedLists(const std::vector<ListHistory>& lists,
                                    const std::vector<std::string>& named,
                                    std::vector<std::string>& unknown) {
  std::vector<ListHistory> chosen;
  for (const std::string& name : named) {
    std::string wanted = FoldedListName(name);
    bool withExtension = name.find('.') != std::string::npos;
    bool found = false;
    for (const ListHistory& list : lists) {
      std::string folded = FoldedListName(list.name);
      if (!withExtension) folded = folded.substr(0, folded.rfind('.'));
      if (folded != wanted) continue;
      found = true;
      bool taken = std::any_of(chosen.begin(), chosen.end(),
                               [&](const ListHistory& other) { return other.id == list.id; });
      if (!taken) chosen.push_back(list);
    }
    if (!found) unknown.push_back(name);
  }
  return chosen;
}

std::vector<TestRecord> ReadRecentTests(Store& store, const ListHistory& list, std::size_t limit) {
  Statement query = store.Prepare((std::string("SELECT ") + kTestColumns +
                                   " FROM tests WHERE list_id = ? ORDER BY first_answer DESC, "
                                   "id DESC LIMIT ?")
                                      .c_str());
  sqlite3_bind_int64(query.get(), 1, list.id);
  sqlite3_bind_int64(query.get(), 2, static_cast<std::int64_t>(limit));
  std::vector<TestRecord> tests;
  while (store.Step(query.get())) tests.push_back(ReadTest(query.get()));
  std::reverse(tests.begin(), tests.end());
  NameAfterList(tests, list);
  return tests;
}

std::vector<TestRecord> ReadTests(Store& store, const std::vector<ListHistory>& lists) {
  Statement query = store.Prepare((std::string("SELECT ") + kTestColumns +
                                   ", id FROM tests WHERE list_id = ? ORDER BY first_answer, id")
                                      .c_str());
  std::vector<std::pair<std::int64_t, TestRecord>> all;
  for (const ListHistory& list : lists) {
    sqlite3_reset(query.get());
    sqlite3_bind_int64(query.get(), 1, list.id);
    std::vector<TestRecord> mine;
    std::vector<std::int64_t> ids;
    while (store.Step(query.get())) {
      mine.push_back(ReadTest(query.get()));
      ids.push_back(sqlite3_column_int64(query.get(), 13));
    }
    NameAfterList(mine, list);
    for (std::size_t i = 0; i < mine.size(); ++i) all.emplace_back(ids[i], std::move(mine[i]));
  }
  std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) {
    if (a.second.tally.first != b.second.tally.first)
      return a.second.tally.first < b.second.tally.first;
    return a.first < b.first;
  });
  std::vector<TestRecord> tests;
  tests.reserve(all.size());
  for (auto& [id, test] : all) tests.push_back(std::move(test));
  return tests;
}

std::vector<PairHistory> ReadPairs(Store& store, const std::vector<ListHistory>& lists) {
  Statement query =
      store.Prepare(("SELECT english, foreign_text, " + WayColumnNames(kToForeign) + ", " +
                     WayColumnNames(kToEnglish) + " FROM pairs WHERE list_id = ? ORDER BY id")
                        .c_str());
  std::vector<PairHistory> pairs;
  for (const ListHistory& list : lists) {
    sqlite3_reset(query.get());
    sqlite3_bind_int64(query.get(), 1, list.id);
    while (store.Step(query.get())) {
      sqlite3_stmt* row = query.get();
      pairs.push_back({.folder = list.folder,
                       .list = list.name,
                       .language = list.language,
                       .english = ColumnText(row, 0),
                       .foreign = ColumnText(row, 1),
                       .tally = {.ways = {ReadWay(row, 2), ReadWay(row, 2 + kWayColumns)}}});
    }
  }
  return pairs;
}

std::map<std::int64_t, DayTally> ReadDays(Store& store, const std::string& folder,
                                          const std::vector<ListHistory>* lists) {
  std::map<std::int64_t, DayTally> days;
  std::string columns = std::string("SELECT day, ") + kDayTallyColumns;
  if (lists == nullptr) {
    Statement query = store.Prepare((columns + " FROM folder_days WHERE folder = ?").c_str());
    BindText(query.get(), 1, folder);
    while (store.Step(query.get())) {
      days[sqlite3_column_int64(query.get(), 0)] += ReadDayTally(query.get(), 1);
    }
    return days;
  }
  Statement query = store.Prepare((columns + " FROM list_days WHERE list_id = ?").c_str());
  for (const ListHistory& list : *lists) {
    sqlite3_reset(query.get());
    sqlite3_bind_int64(query.get(), 1, list.id);
    while (store.Step(query.get())) {
      days[sqlite3_column_int64(query.get(), 0)] += ReadDayTally(query.get(), 1);
    }
  }
  return days;
}

}  // namespace vocamira::history
