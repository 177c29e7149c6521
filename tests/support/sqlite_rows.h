#pragma once

// A look into a history store from outside the program, as another SQLite
// client sees it.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

namespace vocamira::test {

// The rows of a query, each row's columns joined by "|"; an error of the
// query is a row of its own ("error: ...").
inline std::vector<std::string> Rows(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  std::vector<std::string> rows;
  char* error = nullptr;
  sqlite3_exec(
      db, sql.c_str(),
      [](void* out, int count, char** values, char**) {
        std::string row;
        for (int i = 0; i < count; ++i)
          row += (i ? "|" : "") + std::string(values[i] ? values[i] : "");
        static_cast<std::vector<std::string>*>(out)->push_back(row);
        return 0;
      },
      &rows, &error);
  if (error != nullptr) rows.push_back(std::string("error: ") + error);
  sqlite3_free(error);
  sqlite3_close(db);
  return rows;
}

}  // namespace vocamira::test
