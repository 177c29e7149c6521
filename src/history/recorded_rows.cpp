#include "history/recorded_rows.h"

#include <string>

#include "history/summaries.h"
#include "history/summary_columns.h"

namespace vocamira::history {
namespace {

// A prepared statement made ready for its next use, and left ready for the
// one after: its last use is reset and its parameters cleared.
sqlite3_stmt* Fresh(const Statement& statement) {
  sqlite3_reset(statement.get());
  sqlite3_clear_bindings(statement.get());
  return statement.get();
}

// A statement that gives no row, or whose one row is not needed.
void Run(Store& store, sqlite3_stmt* statement) {
  store.Step(statement);
  sqlite3_reset(statement);
}

std::string ReadPairSql(Way way) {
  return "SELECT " + WayColumnNames(way) +
         " FROM pairs WHERE list_id = ?1 AND english = ?2 AND foreign_text = ?3";
}

// A pair's row made at its first answer; afterwards only the direction
// answered is written.
std::string WritePairSql(Way way) {
  std::string columns = WayColumnNames(way);
  std::string updates;
  std::string values;
  for (std::size_t start = 0; start < columns.size();) {
    std::size_t end = columns.find(',', start);
    if (end == std::string::npos) end = columns.size();
    std::string name = columns.substr(start, end - start);
    updates.append(updates.empty() ? "" : ", ").append(name).append(" = excluded.").append(name);
    values += ", ?";
    start = end + 2;
  }
  return "INSERT INTO pairs(list_id, english, foreign_text, " + columns + ") VALUES(?, ?, ?" +
         values + ") ON CONFLICT(list_id, english, foreign_text) DO UPDATE SET " + updates;
}

std::string AddDaySql(const char* table, const char* key) {
  return std::string("INSERT INTO ") + table + "(" + key + ", day, " + kDayTallyColumns +
         ") VALUES(?, ?, ?, ?, ?, ?) ON CONFLICT(" + key +
         ", day) DO UPDATE SET answers = answers + excluded.answers, right_answers = "
         "right_answers + excluded.right_answers, due_answers = due_answers + "
         "excluded.due_answers, due_right = due_right + excluded.due_right";
}

}  // namespace

RecordedRows::RecordedRows(Store& store)
    : store_(store),
      moveList_(store.Prepare(
          "INSERT INTO lists(folder, folded, name, language, tests, reviews, first_answer, "
          "last_answer) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?7) ON CONFLICT(folder, folded) DO "
          "UPDATE SET tests = tests + excluded.tests, reviews = reviews + excluded.reviews, "
          "first_answer = min(first_answer, excluded.first_answer), last_answer = "
          "max(last_answer, excluded.last_answer) RETURNING id")),
      insertTest_(store.Prepare((std::string("INSERT INTO tests(started, folder, list, language, "
                                             "review, list_id, pairs, practice, score, ") +
                                 kTestTallyColumns +
                                 ") VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                                    .c_str())),
      readTest_(store.Prepare(
          (std::string("SELECT ") + kTestTallyColumns + " FROM tests WHERE id = ?").c_str())),
      writeTest_(store.Prepare(
          "UPDATE tests SET score = ?1, first_answer = ?2, last_answer = ?3, answers = ?4, "
          "right_answers = ?5, multiple_choice = ?6, typed_exact = ?7, to_foreign = ?8 "
          "WHERE id = ?9")),
      insertAnswer_(store.Prepare(
          "INSERT INTO answers(test, answered, multiple_choice, exact, to_foreign, english, "
          "foreign_text, given, correct) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?)")),
      readPair_{store.Prepare(ReadPairSql(kToForeign).c_str()),
                store.Prepare(ReadPairSql(kToEnglish).c_str())},
      writePair_{store.Prepare(WritePairSql(kToForeign).c_str()),
                 store.Prepare(WritePairSql(kToEnglish).c_str())},
      addListDay_(store.Prepare(AddDaySql("list_days", "list_id").c_str())),
      addFolderDay_(store.Prepare(AddDaySql("folder_days", "folder").c_str())) {}

std::int64_t RecordedRows::Record(std::int64_t test, const TestFacts& facts,
                                  const AnswerFacts& answer) {
  bool newTest = test == 0;
  std::int64_t list = MoveList(facts, answer, newTest);
  if (newTest) {
    test = BeginTest(list, facts, answer);
  } else {
    MoveTest(test, answer);
  }
  InsertAnswer(test, answer);
  bool due = MovePair(list, answer);
  AddToDays(list, facts.folder, answer, due);
  return test;
}

// The list's row, made at its first answer under the name and language then
// given; returns its id.
std::int64_t RecordedRows::MoveList(const TestFacts& facts, const AnswerFacts& answer,
                                    bool newTest) {
  sqlite3_stmt* upsert = Fresh(moveList_);
  BindText(upsert, 1, facts.folder);
  BindText(upsert, 2, FoldedListName(facts.list));
  BindText(upsert, 3, facts.list);
  BindText(upsert, 4, facts.language);
  sqlite3_bind_int(upsert, 5, newTest && !facts.review ? 1 : 0);
  sqlite3_bind_int(upsert, 6, newTest && facts.review ? 1 : 0);
  sqlite3_bind_int64(upsert, 7, answer.answered);
  store_.Step(upsert);
  std::int64_t id = sqlite3_column_int64(upsert, 0);
  sqlite3_reset(upsert);
  return id;
}

std::int64_t RecordedRows::BeginTest(std::int64_t list, const TestFacts& facts,
                                     const AnswerFacts& answer) {
  TestTally tally;
  tally.Add(answer);
  sqlite3_stmt* insert = Fresh(insertTest_);
  sqlite3_bind_int64(insert, 1, facts.started);
  BindText(insert, 2, facts.folder);
  BindText(insert, 3, facts.list);
  BindText(insert, 4, facts.language);
  sqlite3_bind_int(insert, 5, facts.review ? 1 : 0);
  sqlite3_bind_int64(insert, 6, list);
  sqlite3_bind_int(insert, 7, facts.pairs);
  sqlite3_bind_int(insert, 8, facts.practice ? 1 : 0);
  sqlite3_bind_int(insert, 9, ScorePercent(tally.right, tally.answers));
  BindTestTally(insert, 10, tally);
  Run(store_, insert);
  return sqlite3_last_insert_rowid(store_.handle());
}

void RecordedRows::MoveTest(std::int64_t test, const AnswerFacts& answer) {
  sqlite3_stmt* read = Fresh(readTest_);
  sqlite3_bind_int64(read, 1, test);
  if (!store_.Step(read)) {
    sqlite3_reset(read);
    throw StoreError(StoreFault::Damaged, "a test it records into is gone");
  }
  TestTally tally = ReadTestTally(read, 0);
  sqlite3_reset(read);
  tally.Add(answer);
  sqlite3_stmt* write = Fresh(writeTest_);
  sqlite3_bind_int(write, 1, ScorePercent(tally.right, tally.answers));
  BindTestTally(write, 2, tally);
  sqlite3_bind_int64(write, 9, test);
  Run(store_, write);
}

void RecordedRows::InsertAnswer(std::int64_t test, const AnswerFacts& answer) {
  sqlite3_stmt* insert = Fresh(insertAnswer_);
  sqlite3_bind_int64(insert, 1, test);
  sqlite3_bind_int64(insert, 2, answer.answered);
  sqlite3_bind_int(insert, 3, answer.multipleChoice ? 1 : 0);
  sqlite3_bind_int(insert, 4, answer.exactChecking ? 1 : 0);
  sqlite3_bind_int(insert, 5, answer.toForeign ? 1 : 0);
  BindText(insert, 6, answer.english);
  BindText(insert, 7, answer.foreign);
  BindText(insert, 8, answer.given);
  sqlite3_bind_int(insert, 9, answer.right ? 1 : 0);
  Run(store_, insert);
}

bool RecordedRows::MovePair(std::int64_t list, const AnswerFacts& answer) {
  Way way = WayOf(answer.toForeign);
  sqlite3_stmt* read = Fresh(readPair_[way]);
  sqlite3_bind_int64(read, 1, list);
  BindText(read, 2, answer.english);
  BindText(read, 3, answer.foreign);
  WayTally tally = store_.Step(read) ? ReadWay(read, 0) : WayTally{};
  sqlite3_reset(read);
  bool due = Tally(tally, answer);
  sqlite3_stmt* write = Fresh(writePair_[way]);
  sqlite3_bind_int64(write, 1, list);
  BindText(write, 2, answer.english);
  BindText(write, 3, answer.foreign);
  BindWay(write, 4, tally);
  Run(store_, write);
  return due;
}

void RecordedRows::AddToDays(std::int64_t list, const std::string& folder,
                             const AnswerFacts& answer, bool due) {
  DayTally tally;
  tally.Add(answer, due);
  std::int64_t day = LocalDay(answer.answered);
  sqlite3_stmt* listDay = Fresh(addListDay_);
  sqlite3_bind_int64(listDay, 1, list);
  sqlite3_bind_int64(listDay, 2, day);
  BindDayTally(listDay, 3, tally);
  Run(store_, listDay);
  sqlite3_stmt* folderDay = Fresh(addFolderDay_);
  BindText(folderDay, 1, folder);
  sqlite3_bind_int64(folderDay, 2, day);
  BindDayTally(folderDay, 3, tally);
  Run(store_, folderDay);
}

}  // namespace vocamira::history
