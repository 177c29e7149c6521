#pragma once

// The columns of the summary rows (their schema is in store.cpp), as the
// writers bind them and the readers read them.

#include <sqlite3.h>

#include <string>

#include "history/summaries.h"

namespace vocamira::history {

// A pair's columns of one direction, in this order: asked, missed, last
// missed, stability, difficulty, last asked, due (the last four NULL while
// the pair was never asked that way).
inline constexpr int kWayColumns = 7;

// The names of a direction's columns, joined by ", ".
std::string WayColumnNames(Way way);
// The tally bound to the parameters from `first` on (counted from 1).
void BindWay(sqlite3_stmt* statement, int first, const WayTally& way);
// The tally read from the columns from `first` on (counted from 0).
WayTally ReadWay(sqlite3_stmt* statement, int first);

// A test's tallies: first_answer, last_answer, answers, right_answers,
// multiple_choice, typed_exact, to_foreign, as these name them.
inline constexpr const char* kTestTallyColumns =
    "first_answer, last_answer, answers, right_answers, multiple_choice, typed_exact, to_foreign";
inline constexpr int kTestTallyCount = 7;
void BindTestTally(sqlite3_stmt* statement, int first, const TestTally& tally);
TestTally ReadTestTally(sqlite3_stmt* statement, int first);

// A day's tallies, of a list or of a folder.
inline constexpr const char* kDayTallyColumns = "answers, right_answers, due_answers, due_right";
inline constexpr int kDayTallyCount = 4;
void BindDayTally(sqlite3_stmt* statement, int first, const DayTally& tally);
DayTally ReadDayTally(sqlite3_stmt* statement, int first);

void BindText(sqlite3_stmt* statement, int index, const std::string& text);
// A text column; NULL reads as empty.
std::string ColumnText(sqlite3_stmt* statement, int column);

}  // namespace vocamira::history
