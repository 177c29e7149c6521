#include "history/summary_columns.h"

namespace vocamira::history {

std::string WayColumnNames(Way way) {
  std::string suffix = way == kToForeign ? "_to_foreign" : "_to_english";
  std::string names;
  for (const char* name :
       {"asked", "missed", "last_missed", "stability", "difficulty", "last_asked", "due"}) {
    if (!names.empty()) names += ", ";
    names += name + suffix;
  }
  return names;
}

void BindWay(sqlite3_stmt* statement, int first, const WayTally& way) {
  sqlite3_bind_int(statement, first, way.asked);
  sqlite3_bind_int(statement, first + 1, way.missed);
  sqlite3_bind_int64(statement, first + 2, way.lastMissed);
  if (!way.memory) {
    for (int i = 3; i < kWayColumns; ++i) sqlite3_bind_null(statement, first + i);
    return;
  }
  sqlite3_bind_double(statement, first + 3, way.memory->stability);
  sqlite3_bind_double(statement, first + 4, way.memory->difficulty);
  sqlite3_bind_int64(statement, first + 5, way.memory->lastAnswer);
  sqlite3_bind_int64(statement, first + 6, way.memory->due);
}

WayTally ReadWay(sqlite3_stmt* statement, int first) {
  WayTally way{.asked = sqlite3_column_int(statement, first),
               .missed = sqlite3_column_int(statement, first + 1),
               .lastMissed = sqlite3_column_int64(statement, first + 2),
               .memory = std::nullopt};
  if (sqlite3_column_type(statement, first + 3) != SQLITE_NULL) {
    way.memory = MemoryState{.stability = sqlite3_column_double(statement, first + 3),
                             .difficulty = sqlite3_column_double(statement, first + 4),
                             .lastAnswer = sqlite3_column_int64(statement, first + 5),
                             .due = sqlite3_column_int64(statement, first + 6)};
  }
  return way;
}

void BindTestTally(sqlite3_stmt* statement, int first, const TestTally& tally) {
  sqlite3_bind_int64(statement, first, tally.first);
  sqlite3_bind_int64(statement, first + 1, tally.last);
  sqlite3_bind_int(statement, first + 2, tally.answers);
  sqlite3_bind_int(statement, first + 3, tally.right);
  sqlite3_bind_int(statement, first + 4, tally.multipleChoice);
  sqlite3_bind_int(statement, first + 5, tally.typedExact);
  sqlite3_bind_int(statement, first + 6, tally.toForeign);
}

TestTally ReadTestTally(sqlite3_stmt* statement, int first) {
  return {.first = sqlite3_column_int64(statement, first),
          .last = sqlite3_column_int64(statement, first + 1),
          .answers = sqlite3_column_int(statement, first + 2),
          .right = sqlite3_column_int(statement, first + 3),
          .multipleChoice = sqlite3_column_int(statement, first + 4),
          .typedExact = sqlite3_column_int(statement, first + 5),
          .toForeign = sqlite3_column_int(statement, first + 6)};
}

void BindDayTally(sqlite3_stmt* statement, int first, const DayTally& tally) {
  sqlite3_bind_int(statement, first, tally.answers);
  sqlite3_bind_int(statement, first + 1, tally.right);
  sqlite3_bind_int(statement, first + 2, tally.dueAnswers);
  sqlite3_bind_int(statement, first + 3, tally.dueRight);
}

DayTally ReadDayTally(sqlite3_stmt* statement, int first) {
  return {.answers = sqlite3_column_int(statement, first),
          .right = sqlite3_column_int(statement, first + 1),
          .dueAnswers = sqlite3_column_int(statement, first + 2),
          .dueRight = sqlite3_column_int(statement, first + 3)};
}

void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
  sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const unsigned char* text = sqlite3_column_text(statement, column);
  return text == nullptr ? "" : reinterpret_cast<const char*>(text);
}

}  // namespace vocamira::history
